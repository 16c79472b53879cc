#include "platform/grid/RecordMarks.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"

namespace tessara {

bool TRecordMarks::ContainsCurrent() const {
    return Contains(m_grid.Records().BookmarkAt(m_grid.Records().CurrentRow()));
}

bool TRecordMarks::IsShown(TBookmark record) const {
    return m_grid.Records().RowOf(record) >= 0;
}

bool TRecordMarks::IsEmpty() const {
    return std::none_of(m_order.keyBegin(), m_order.keyEnd(),
                        [this](TBookmark record) { return IsShown(record); });
}

int TRecordMarks::Count() const {
    return static_cast<int>(std::count_if(m_order.keyBegin(), m_order.keyEnd(),
                                          [this](TBookmark record) { return IsShown(record); }));
}

QList<TBookmark> TRecordMarks::Items() const {
    std::vector<std::pair<qint64, TBookmark>> ordered;
    for (const auto& [record, order] : m_order.asKeyValueRange())
        if (IsShown(record))
            ordered.emplace_back(order, record);
    std::ranges::sort(ordered);
    QList<TBookmark> items;
    for (const auto& [order, record] : ordered)
        items.append(record);
    return items;
}

QList<int> TRecordMarks::Rows() const {
    QList<int> rows;
    for (const TBookmark record : Items())
        rows.append(m_grid.Records().RowOf(record));
    return rows;
}

void TRecordMarks::Set(TBookmark record, bool marked) {
    if (record == NoBookmark || Contains(record) == marked)
        return;
    if (marked)
        m_order.insert(record, m_nextOrder++);
    else
        m_order.remove(record);
    m_changed();
}

void TRecordMarks::SetCurrent(bool marked) {
    Set(m_grid.Records().BookmarkAt(m_grid.Records().CurrentRow()), marked);
}

void TRecordMarks::SelectRange(const QList<TBookmark>& records) {
    if (records.isEmpty() && m_order.isEmpty())
        return;
    m_order.clear();
    m_order.reserve(records.size());
    for (const TBookmark record : records)
        if (record != NoBookmark)
            m_order.insert(record, m_nextOrder++);
    m_changed();
}

void TRecordMarks::SelectRows(int from, int to) {
    const int step = from <= to ? 1 : -1;
    QList<TBookmark> records;
    for (int row = from; row != to + step; row += step)
        records.append(m_grid.Records().BookmarkAt(row));
    SelectRange(records);
}

void TRecordMarks::SelectAll() {
    SelectRows(0, m_grid.Records().Count() - 1);
}

void TRecordMarks::ForEach(const TRecordVisitor& visit) const {
    const QList<TBookmark> records = Items();
    if (records.isEmpty())
        return;
    TDataSet& dataSet = *m_grid.DataSet();
    const TBookmark start = dataSet.Bookmark();
    for (const TBookmark record : records)
        if (dataSet.TryGotoBookmark(record) && !visit())
            break;
    dataSet.TryGotoBookmark(start);
}

} // namespace tessara
