#include "platform/core/Encoding.h"

#include "platform/core/Errors.h"

#include <QStringDecoder>

#include <array>

namespace tessara {
namespace {

/// The code page both ways. Tables are several times faster than a converter for short texts.
struct TCodePage {
    static constexpr char16_t LastCharacter = u'™';

    TCodePage() {
        QStringDecoder decoder("windows-1251");
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const char16_t decoded = QString(decoder(QByteArrayView(&byte, 1))).front().unicode();
            characters[code] = decoded <= LastCharacter && code >= 0x80 ? decoded : code;
            bytes[characters[code]] = byte;
        }
    }

    bool Holds(char16_t code) const { return code == 0 || (code < bytes.size() && bytes[code]); }

    std::array<char16_t, 256> characters{};
    std::array<char, LastCharacter + 1> bytes{};
};

const TCodePage& CodePage() {
    static const TCodePage page;
    return page;
}

[[noreturn]] void RaiseForeignCharacter(QStringView rest) {
    const char32_t code = rest.left(2).toUcs4().front();
    throw EConvertError(u"Символ \"%1\" (U+%2) нельзя записать в кодировке Windows-1251"_s.arg(
        QString::fromUcs4(&code, 1), QString::number(code, 16).toUpper().rightJustified(4, u'0')));
}

} // namespace

QString FromWin1251(QByteArrayView bytes) {
    const TCodePage& page = CodePage();
    QString text(bytes.size(), Qt::Uninitialized);
    std::ranges::transform(bytes, text.data(),
                           [&](char byte) { return page.characters[static_cast<quint8>(byte)]; });
    return text;
}

QByteArray ToWin1251(QStringView text) {
    const TCodePage& page = CodePage();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!page.Holds(text[i].unicode()))
            RaiseForeignCharacter(text.sliced(i));
        out[i] = page.bytes[text[i].unicode()];
    }
    return bytes;
}

bool IsWin1251(QChar character) {
    return CodePage().Holds(character.unicode());
}

bool IsWin1251(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) { return IsWin1251(character); });
}

QString DecodeTextFile(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromWin1251(bytes) : text;
}

} // namespace tessara
