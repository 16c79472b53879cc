#pragma once

#include "platform/core/Stream.h"

/// Bits, and stream access that never fails on short data or a missing stream.
namespace tessara {

constexpr int IIF(bool flag, int a, int b) {
    return flag ? a : b;
}

inline QString IfEmpty(const QString& text, const QString& fallback) {
    return text.isEmpty() ? fallback : text;
}

/// Bit numbers count modulo 32.
constexpr bool IsBitSet(quint32 value, int bit) {
    return (value >> (bit & 31) & 1) != 0;
}

template <std::integral T>
constexpr void SetBit(T& value, int bit, bool state) {
    const auto mask = static_cast<T>(1U << (bit & 31));
    value = state ? value | mask : value & ~mask;
}

/// The application flags: the environment variable "Tovena.AppFlags" read as a hexadecimal
/// number of at most 64 characters; 0 when it is missing or no such number.
int AppFlags();
/// Whether any bit of `mask` is set in the application flags.
inline bool AppFlag(int mask) {
    return (AppFlags() & mask) != 0;
}

/// Splits the text at the first `ch`: false, with the whole text before, when there is none.
bool SplitAtChar(const QString& text, QChar ch, QString& before, QString& after);

/// Counts per second of the high-resolution counter that QElapsedTimer reads; 0 without one.
qint64 PerformanceFrequency();

int StreamRemaining(const TStream* stream);
bool StreamHasBytes(const TStream* stream, int count);
/// 0, with nothing read, when fewer than four bytes remain.
int ReadStreamInt(TStream* stream);
void WriteStreamInt(TStream* stream, int value);
/// Empty when the count does not fit the data; only the count is then consumed.
QString ReadStreamString(TStream* stream);
void WriteStreamString(TStream* stream, QStringView text);

} // namespace tessara
