#include "platform/core/Xml.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <array>
#include <cstring>

namespace tessara {
namespace {

constexpr int MaxDepth = 500;
constexpr int MaxQuotedLength = 120;
// Line breaks stay as they are, and so does a text of blanks alone.
constexpr unsigned ParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

struct TPlace {
    TPlace(const QByteArray& utf8, qsizetype offset) {
        const QByteArray before = utf8.left(std::max<qsizetype>(offset, 0));
        const qsizetype start = before.lastIndexOf('\n') + 1;
        line = QString::number(before.count('\n') + 1);
        column = QString::number(QString::fromUtf8(before.sliced(start)).size() + 1);
        text = QString::fromUtf8(utf8.mid(start, utf8.indexOf('\n', start) - start)).trimmed();
    }

    QString line;
    QString column;
    QString text;
};

QString Reason(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_no_document_element:
        return u"В документе нет корневого элемента."_s;
    case pugi::status_end_element_mismatch:
        return u"Закрывающий тег отсутствует или не соответствует открывающему."_s;
    case pugi::status_bad_attribute:
        return u"Неверно записан атрибут."_s;
    case pugi::status_bad_start_element:
    case pugi::status_bad_end_element:
    case pugi::status_unrecognized_tag:
        return u"Неверно записан тег."_s;
    case pugi::status_out_of_memory:
        return u"Недостаточно памяти."_s;
    default:
        return u"Неверный синтаксис XML."_s;
    }
}

[[noreturn]] void RaiseParseError(const QString& reason, const QString& source,
                                  const TPlace& place) {
    throw EXML(u"%1\r\nРесурс: %2\r\nСтрока: %3\r\nСимвол: %4\r\nТекст: %5"_s.arg(
        reason, source, place.line, place.column, CutText(place.text, MaxQuotedLength)));
}

pugi::xml_node FindTooDeep(pugi::xml_node root) {
    struct TWalker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& node) override {
            if (depth() >= MaxDepth)
                found = node;
            return !found;
        }
        pugi::xml_node found;
    } walker;
    root.traverse(walker);
    return walker.found;
}

struct TDecoded {
    QString text;
    TXmlEncoding encoding;
};

TXmlEncoding MarkedEncoding(QStringConverter::Encoding encoding) {
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return TXmlEncoding::Utf16LE;
    case QStringConverter::Utf16BE:
        return TXmlEncoding::Utf16BE;
    default:
        return TXmlEncoding::Utf8WithMark;
    }
}

bool IsUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

/// Bytes without a byte-order mark whose prolog declares Windows-1251.
bool DeclaresWin1251(QByteArrayView bytes) {
    if (QStringConverter::encodingForData(bytes))
        return false;
    static const QRegularExpression declared(uR"(^\s*<\?xml[^>]*encoding\s*=\s*.windows-1251)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 200)));
    return head.contains(declared);
}

TDecoded Decode(QByteArrayView bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes))
        return {QStringDecoder(*marked)(bytes), MarkedEncoding(*marked)};
    if (DeclaresWin1251(bytes))
        return {FromWin1251(bytes), TXmlEncoding::Windows1251};
    // As DecodeTextFile reads it.
    return {DecodeTextFile(bytes), IsUtf8(bytes) ? TXmlEncoding::Utf8 : TXmlEncoding::Windows1251};
}

/// The UTF-8 of Windows-1251 bytes, as FromWin1251 and toUtf8 give it, without the text between:
/// runs of ASCII are copied eight bytes at a time.
QByteArray Win1251ToUtf8(QByteArrayView bytes) {
    struct TSequence {
        char bytes[3];
        quint8 size;
    };
    static const auto sequences = [] {
        std::array<TSequence, 256> all{};
        for (int byte = 0; byte < 256; ++byte) {
            const char single = static_cast<char>(byte);
            const QByteArray utf8 = FromWin1251(QByteArrayView(&single, 1)).toUtf8();
            all[byte].size = static_cast<quint8>(std::min<qsizetype>(utf8.size(), 3));
            std::copy_n(utf8.constData(), all[byte].size, all[byte].bytes);
        }
        return all;
    }();
    constexpr quint64 HighBits = 0x8080808080808080;
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    // Each byte above ASCII takes at most three bytes.
    QByteArray utf8(bytes.size() * 3, Qt::Uninitialized);
    char* out = utf8.data();
    while (in < end) {
        quint64 word = 0;
        if (end - in >= 8 && (std::memcpy(&word, in, 8), (word & HighBits) == 0)) {
            std::memcpy(out, &word, 8);
            in += 8;
            out += 8;
            continue;
        }
        const TSequence& sequence = sequences[static_cast<quint8>(*in++)];
        out[0] = sequence.bytes[0];
        out[1] = sequence.bytes[1];
        out[2] = sequence.bytes[2];
        out += sequence.size;
    }
    utf8.truncate(out - utf8.constData());
    return utf8;
}

} // namespace

TXmlDocument::TXmlDocument() : m_document(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::TXmlDocument(QAnyStringView rootName) : TXmlDocument() {
    CreateRoot(rootName);
}

TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;
TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::FromText(const QString& text, const QString& source) {
    return FromUtf8(text.toUtf8(), source);
}

TXmlDocument TXmlDocument::FromUtf8(QByteArray bytes, const QString& source) {
    TXmlDocument result;
    const QByteArray& utf8 = result.m_source = std::move(bytes);
    const pugi::xml_parse_result parsed = result.m_document->load_buffer(
        utf8.constData(), utf8.size(), ParseOptions, pugi::encoding_utf8);
    if (!parsed)
        RaiseParseError(Reason(parsed.status), source, {utf8, parsed.offset});
    if (const pugi::xml_node second{result.Root().Next().Node()})
        RaiseParseError(u"Корневой элемент должен быть один."_s, source,
                        {utf8, second.offset_debug()});
    if (const pugi::xml_node deep = FindTooDeep(*result.m_document))
        RaiseParseError(u"Слишком глубокая вложенность."_s, source, {utf8, deep.offset_debug()});
    return result;
}

TXmlDocument TXmlDocument::FromBytes(QByteArrayView bytes, const QString& source) {
    if (DeclaresWin1251(bytes)) {
        TXmlDocument document = FromUtf8(Win1251ToUtf8(bytes), source);
        document.m_encoding = TXmlEncoding::Windows1251;
        return document;
    }
    TDecoded decoded = Decode(bytes);
    TXmlDocument document = FromText(decoded.text, source);
    document.m_encoding = decoded.encoding;
    return document;
}

TXmlDocument TXmlDocument::Load(const QString& path) {
    return FromBytes(ReadFile(path), path);
}

XmlElement TXmlDocument::Root() const {
    return XmlElement(m_document->document_element().internal_object());
}

XmlElement TXmlDocument::CreateRoot(QAnyStringView name) {
    m_document->reset();
    m_source.clear();
    return XmlElement(m_document->internal_object()).Append(name);
}

QString TXmlDocument::ToText(bool indented) const {
    if (!Root())
        return {};
    return u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"_s + Root().Markup(indented);
}

QByteArray TXmlDocument::ToBytes(bool indented) const {
    return ToWin1251(ToText(indented));
}

QByteArray TXmlDocument::ToBytesIn(TXmlEncoding encoding, bool indented) const {
    if (encoding == TXmlEncoding::Windows1251 || !Root())
        return ToBytes(indented);
    const bool utf8 = encoding == TXmlEncoding::Utf8 || encoding == TXmlEncoding::Utf8WithMark;
    const QString text = u"<?xml version=\"1.0\" encoding=\""_s +
                         (utf8 ? u"UTF-8"_s : u"UTF-16"_s) + u"\"?>\r\n"_s +
                         Root().Markup(indented, true);
    const bool marked = encoding != TXmlEncoding::Utf8;
    QStringEncoder encoder(utf8                                ? QStringConverter::Utf8
                           : encoding == TXmlEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE,
                           marked ? QStringConverter::Flag::WriteBom
                                  : QStringConverter::Flag::Default);
    return encoder(text);
}

QString TXmlDocument::PlaceOf(XmlElement element) const {
    const TPlace place(m_source, pugi::xml_node(element.Node()).offset_debug() - 1);
    return u"строка %1, символ %2"_s.arg(place.line, place.column);
}

} // namespace tessara
