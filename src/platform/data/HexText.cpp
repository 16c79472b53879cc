#include "platform/data/HexText.h"

#include "platform/core/Errors.h"

namespace tessara {

QString Bin2HexStr(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray Hex2BinStr(QStringView text) {
    const QByteArray digits = text.toLatin1().simplified().replace(' ', "");
    const auto isDigit = [](unsigned char character) { return std::isxdigit(character); };
    if (digits.size() % 2 != 0 || !std::ranges::all_of(digits, isDigit)) {
        throw EConvertError(u"\"%1\" не является шестнадцатеричной записью данных"_s.arg(
            CutText(text.toString(), 40)));
    }
    return QByteArray::fromHex(digits);
}

} // namespace tessara
