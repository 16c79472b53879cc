#include "platform/core/Stream.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"

namespace tessara {
namespace {

class TStreamObject : public TInterfacedObject<IStream> {
public:
    explicit TStreamObject(QByteArray bytes) : m_stream(std::move(bytes)) {}

    TStream& Data() override { return m_stream; }

private:
    TStream m_stream;
};

} // namespace

void TStream::Seek(qint64 position) {
    if (position < 0 || position > Size())
        Fail(u"смещение %1 выходит за пределы данных"_s.arg(position));
    m_position = position;
}

void TStream::SetSize(qint64 size) {
    if (size < 0)
        Fail(u"недопустимый размер %1"_s.arg(size));
    m_bytes.resize(size, '\0');
    m_position = std::min(m_position, size);
}

void TStream::ReadBuffer(void* buffer, qint64 size) {
    RequireBytes(size);
    std::copy_n(m_bytes.constData() + m_position, size, static_cast<char*>(buffer));
    m_position += size;
}

QByteArray TStream::ReadBytes(qint64 size) {
    RequireBytes(size);
    return m_bytes.sliced(std::exchange(m_position, m_position + size), size);
}

QByteArray TStream::ReadBlock() {
    return ReadBytes(ReadCount());
}

QString TStream::ReadString() {
    const int size = ReadCount();
    return FromWin1251({m_bytes.constData() + std::exchange(m_position, m_position + size), size});
}

int TStream::ReadCount(int minItemSize) {
    const auto count = Read<qint32>();
    if (count < 0 || qint64{count} * minItemSize > Remaining())
        Fail(u"недопустимая длина %1"_s.arg(count));
    return count;
}

void TStream::WriteBytes(QByteArrayView bytes) {
    if (AtEnd())
        m_bytes.append(bytes);
    else
        m_bytes.replace(m_position, std::min<qint64>(bytes.size(), Remaining()), bytes);
    m_position += bytes.size();
}

void TStream::WriteBlock(QByteArrayView bytes) {
    if (!std::in_range<qint32>(bytes.size()))
        throw EStreamError(u"Данные слишком велики для записи"_s);
    Write<qint32>(static_cast<qint32>(bytes.size()));
    WriteBytes(bytes);
}

void TStream::WriteString(QStringView text) {
    WriteBlock(ToWin1251(text));
}

void TStream::Fail(const QString& reason) const {
    throw EStreamError(
        u"Данные повреждены: %1 (позиция %2)"_s.arg(reason, QString::number(m_position)));
}

void TStream::RequireBytes(qint64 size) const {
    if (size < 0 || size > Remaining())
        Fail(u"неожиданный конец данных"_s);
}

Ref<IStream> MakeStream(QByteArray bytes) {
    return MakeRef<TStreamObject>(std::move(bytes));
}

} // namespace tessara
