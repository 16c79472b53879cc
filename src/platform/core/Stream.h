#pragma once

#include "platform/core/Unknown.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstring>
#include <type_traits>

namespace tessara {

static_assert(std::endian::native == std::endian::little, "streams hold little-endian numbers");

/// Bytes in memory with a position. Every read is checked and raises EStreamError, naming the
/// position, when the data does not hold what is asked for. Files are read whole with ReadFile
/// and written whole with SaveFile.
class TStream {
public:
    TStream() = default;
    explicit TStream(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    const QByteArray& Bytes() const { return m_bytes; }
    qint64 Size() const { return m_bytes.size(); }
    qint64 Position() const { return m_position; }
    qint64 Remaining() const { return Size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    void Seek(qint64 position);
    /// Cuts the data or pads it with zeros; the position stays within it.
    void SetSize(qint64 size);
    void Clear() { *this = {}; }

    void ReadBuffer(void* buffer, qint64 size);
    QByteArray ReadBytes(qint64 size);
    /// A 32-bit byte count, then the bytes.
    QByteArray ReadBlock();
    /// A block of Windows-1251 text.
    QString ReadString();
    /// A 32-bit count of items that take at least `minItemSize` bytes each and must still fit.
    int ReadCount(int minItemSize = 1);
    template <class T>
        requires std::is_arithmetic_v<T> T Read() {
            std::conditional_t<std::is_same_v<T, bool>, quint8, T> value;
            if (qint64{sizeof value} > Remaining())
                ReadBuffer(&value, sizeof value); // raises
            // Readers take their numbers a few bytes at a time: this is the common case, inline.
            std::memcpy(&value, m_bytes.constData() + m_position, sizeof value);
            m_position += sizeof value;
            return value;
        }

    /// Writes overwrite at the position and extend the data.
    void WriteBytes(QByteArrayView bytes);
    void WriteBlock(QByteArrayView bytes);
    void WriteString(QStringView text);
    /// Name the type, `Write<qint32>(n)`: it is part of the format.
    template <class T>
        requires std::is_arithmetic_v<T>
    void Write(std::type_identity_t<T> value) {
        WriteBytes({reinterpret_cast<const char*>(&value), sizeof value});
    }

    /// Raises EStreamError with `reason` and the position.
    [[noreturn]] void Fail(const QString& reason) const;

private:
    void RequireBytes(qint64 size) const;

    QByteArray m_bytes;
    qint64 m_position = 0;
};

/// A stream that passes through interfaces and variants.
class IStream : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{0000000C-0000-0000-C000-000000000046}";

    virtual TStream& Data() = 0;
};

Ref<IStream> MakeStream(QByteArray bytes = {});

} // namespace tessara
