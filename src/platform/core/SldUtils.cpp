#include "platform/core/SldUtils.h"

#include "platform/core/Encoding.h"

#include <QElapsedTimer>

#include <cctype>

namespace tessara {

int AppFlags() {
    constexpr int maxLength = 64;
    const QByteArray text = qgetenv("Tovena.AppFlags");
    if (text.isEmpty() || text.size() > maxLength)
        return 0;
    const bool hexDigits =
        std::ranges::all_of(text, [](char c) { return std::isxdigit(uchar(c)); });
    bool ok = false;
    // A 32-bit number; eight digits may set the sign bit.
    const uint value = text.toUInt(&ok, 16);
    return hexDigits && ok ? static_cast<int>(value) : 0;
}

qint64 PerformanceFrequency() {
    constexpr qint64 nanosecondsPerSecond = 1'000'000'000;
    return QElapsedTimer::isMonotonic() ? nanosecondsPerSecond : 0;
}

int StreamRemaining(const TStream* stream) {
    return stream ? static_cast<int>(std::min<qint64>(stream->Remaining(), INT_MAX)) : 0;
}

bool StreamHasBytes(const TStream* stream, int count) {
    return stream && stream->Remaining() >= count;
}

int ReadStreamInt(TStream* stream) {
    return StreamHasBytes(stream, sizeof(qint32)) ? stream->Read<qint32>() : 0;
}

void WriteStreamInt(TStream* stream, int value) {
    if (stream)
        stream->Write<qint32>(value);
}

QString ReadStreamString(TStream* stream) {
    const int count = ReadStreamInt(stream);
    if (count <= 0 || !StreamHasBytes(stream, count))
        return {};
    return FromWin1251(stream->ReadBytes(count));
}

void WriteStreamString(TStream* stream, QStringView text) {
    if (stream)
        stream->WriteString(text);
}

bool SplitAtChar(const QString& text, QChar ch, QString& before, QString& after) {
    const qsizetype at = text.indexOf(ch);
    if (at < 0) {
        before = text;
        after.clear();
        return false;
    }
    before = text.left(at);
    after = text.mid(at + 1);
    return true;
}

} // namespace tessara
