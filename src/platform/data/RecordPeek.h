#pragma once

#include "platform/data/Relation.h"

namespace tessara {

class TDataSet;
class TRecordBuffer;

/// While it lives, the fields, RecNo, RowIndex, Bookmark and UpdateStatus of a data set answer for
/// another record. Nothing is posted, the cursor stays, and no event but OnCalcFields runs. The
/// record being edited shows its new values; other records cannot be changed. Peeks nest.
class TRecordPeek {
public:
    /// At a row, from 0. A row out of range is a record of nulls.
    TRecordPeek(const TDataSet& dataSet, int row);
    /// At any stored record, shown or not.
    static TRecordPeek AtBookmark(const TDataSet& dataSet, TBookmark bookmark);

    TRecordPeek(const TRecordPeek&) = delete;
    TRecordPeek& operator=(const TRecordPeek&) = delete;
    ~TRecordPeek();

private:
    friend class TRecordBuffer;
    TRecordPeek(TRecordBuffer& buffer, TRow row, bool writable = false);

    TRecordBuffer& m_buffer;
    TRow m_outerRow;
    bool m_outerWritable;
};

} // namespace tessara
