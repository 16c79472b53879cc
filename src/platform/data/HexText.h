#pragma once

#include <QByteArray>
#include <QString>

namespace tessara {

/// Two upper-case hexadecimal digits for each byte.
QString Bin2HexStr(const QByteArray& bytes);
/// Blanks and line breaks are skipped; anything else that is no pair of digits raises.
QByteArray Hex2BinStr(QStringView text);

} // namespace tessara
