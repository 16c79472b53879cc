#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace tessara {

/// The standard CRC-32 (reflected polynomial 0xEDB88320), as zlib computes it. `crc` is the value
/// of the bytes before these, 0 at the start, so a long text can be summed piece by piece.
std::uint32_t Crc32(QByteArrayView bytes, std::uint32_t crc = 0);

} // namespace tessara
