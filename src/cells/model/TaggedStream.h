#pragma once

#include "platform/core/Stream.h"

#include <QColor>

namespace tessara::cells {

/// A stream of values that each start with a byte saying what they are. The raw blocks between
/// them go through TStream's own members.
class TTaggedStream : public TStream {
public:
    using TStream::TStream;

    void PutInt(int value);
    /// An integer that takes five bytes whatever its value, so that it can be written over.
    void PutWideInt(int value);
    void PutBool(bool value);
    void PutString(QStringView text);
    void PutListBegin();
    void PutListEnd();

    int TakeInt();
    /// Fails for a value outside `lowest` to `highest`.
    int TakeInt(qint64 lowest, qint64 highest);
    /// An integer, then that many raw bytes.
    QByteArray TakeBytes();
    bool TakeBool();
    QString TakeString();
    void TakeListBegin();
    /// Takes the end of a list when that comes next.
    bool TakeListEnd();
};

/// A colour is stored as red + 256 * green + 65536 * blue, or as a colour of the system's scheme.
int EncodeColor(const QColor& color);
QColor DecodeColor(int color);

} // namespace tessara::cells
