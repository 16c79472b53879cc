#include "platform/data/RecordPeek.h"

#include "platform/data/DataSet.h"

namespace tessara {

TRecordPeek::TRecordPeek(const TDataSet& dataSet, int row)
    : TRecordPeek(dataSet.m_buffer, dataSet.m_view.RowAt(row)) {}

TRecordPeek TRecordPeek::AtBookmark(const TDataSet& dataSet, TBookmark bookmark) {
    return {dataSet.m_buffer, dataSet.m_relation.RowOf(bookmark)};
}

TRecordPeek::TRecordPeek(TRecordBuffer& buffer, TRow row, bool writable)
    : m_buffer(buffer),
      m_outerRow(std::exchange(buffer.m_peekRow, row == NoRow ? TRelation::BlankRow : row)),
      m_outerWritable(std::exchange(buffer.m_writable, writable)) {}

TRecordPeek::~TRecordPeek() {
    m_buffer.m_peekRow = m_outerRow;
    m_buffer.m_writable = m_outerWritable;
}

} // namespace tessara
