#pragma once

#include <QByteArray>
#include <QString>

namespace tessara {

/// Decodes Windows-1251. Every byte has a character, so any bytes survive the round trip.
QString FromWin1251(QByteArrayView bytes);
/// Encodes as Windows-1251; raises EConvertError naming the first character that it lacks.
QByteArray ToWin1251(QStringView text);
bool IsWin1251(QChar character);
bool IsWin1251(QStringView text);

/// Decodes a text file that a person may have written: UTF-8 when it is valid, else Windows-1251.
QString DecodeTextFile(QByteArrayView bytes);

} // namespace tessara
