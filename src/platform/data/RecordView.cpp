#include "platform/data/RecordView.h"

#include <algorithm>

namespace tessara {

std::vector<TIndexField> ParseIndexFields(const QString& names) {
    constexpr QStringView Descending = u" DESC";
    std::vector<TIndexField> entries;
    for (const QString& entry : SplitFieldNames(names)) {
        const bool descending = entry.endsWith(Descending, Qt::CaseInsensitive);
        entries.push_back(
            {descending ? entry.chopped(Descending.size()).trimmed() : entry, descending});
    }
    return entries;
}

TRecordView::TRecordView(const TRelation& relation, const TFields& fields, TRecordBuffer& buffer,
                         THooks hooks)
    : m_relation(relation), m_fields(fields), m_buffer(buffer), m_hooks(std::move(hooks)),
      m_index(relation) {}

TRow TRecordView::RowAt(int position) const {
    return position >= 0 && position < m_visible.Count() ? m_visible.At(position) : NoRow;
}

std::vector<TField*> TRecordView::IndexFields() const {
    std::vector<TField*> fields;
    for (const TIndexField& entry : ParseIndexFields(m_settings.indexFieldNames))
        if (TField* field = m_fields.Find(entry.name))
            fields.push_back(field);
    return fields;
}

void TRecordView::Apply(TViewSettings settings, bool sort) {
    std::optional<TRecordIndex> index;
    if (TKeySegments segments = Segments(settings.indexFieldNames);
        sort || segments != m_index.Segments()) {
        CalculateKeys(settings.indexFieldNames);
        index.emplace(m_relation).Sort(std::move(segments));
    }
    TKeyRange range = RangeOf(settings);
    m_visible.Assign(Select(index ? *index : m_index, settings, range));
    if (index)
        m_index = std::move(*index);
    m_range = std::move(range);
    m_settings = std::move(settings);
}

bool TRecordView::Forget(const TStoreColumn& column) {
    const auto isOf = [&](const TKeySegment& segment) { return segment.column == &column; };
    if (std::ranges::any_of(m_range.segments, isOf)) {
        m_settings.rangeFieldNames.clear();
        m_range = {};
    }
    TKeySegments segments = m_index.Segments();
    if (std::erase_if(segments, isOf) == 0)
        return false;
    // The filter is not asked again: this runs in a destructor, and its handler might raise.
    m_index.Sort(std::move(segments));
    std::vector<TRow> rows = m_index.Rows().ToVector();
    std::erase_if(rows, [&](TRow row) { return !m_visible.Contains(row); });
    if (const TRow current = m_buffer.Current();
        current != NoRow && !m_index.Rows().Contains(current))
        rows.push_back(current);
    m_visible.Assign(rows);
    return true;
}

void TRecordView::Place(TRow row, bool isNew, bool move, bool selected) {
    if (isNew)
        m_index.Add(row);
    else
        m_index.Update(row, move);
    const TRowList& ordered = m_index.Rows();
    const int rank = ordered.IndexOf(row);
    // A view of every row that has this one at its rank already, as a record appended at the end
    // has, stays as it is.
    if (selected && rank >= 0 && m_visible.Count() == ordered.Count() &&
        m_visible.IndexOf(row) == rank)
        return;
    m_visible.Remove(row);
    if (!selected)
        return;
    const bool showsAll = m_visible.Count() == ordered.Count() - 1;
    const auto isBefore = [&](TRow other) { return ordered.IndexOf(other) < rank; };
    m_visible.Insert(showsAll ? rank : m_visible.PartitionPoint(isBefore), row);
}

void TRecordView::Remove(TRow row) {
    m_index.Remove(row);
    m_visible.Remove(row);
}

TKeySegments TRecordView::Segments(const QString& names) const {
    TKeySegments segments;
    for (const TIndexField& entry : ParseIndexFields(names))
        if (const TField* field = m_fields.Find(entry.name))
            segments.push_back({field->Column(), entry.descending});
    return segments;
}

TKeyRange TRecordView::RangeOf(const TViewSettings& settings) const {
    TKeyRange range;
    for (const TIndexField& entry : ParseIndexFields(settings.rangeFieldNames)) {
        const TField* field = m_fields.Find(entry.name);
        if (!field)
            break;
        const size_t i = range.segments.size();
        range.segments.push_back({field->Column(), entry.descending});
        if (i < settings.low.size())
            range.low.push_back(field->ToCell(settings.low[i]));
        if (i < settings.high.size())
            range.high.push_back(field->ToCell(settings.high[i]));
    }
    return range;
}

void TRecordView::CalculateKeys(const QString& names) const {
    const auto isCalculated = [&](const TIndexField& entry) {
        const TField* field = m_fields.Find(entry.name);
        return field && field->FieldKind() != TFieldKind::Data;
    };
    if (std::ranges::none_of(ParseIndexFields(names), isCalculated))
        return;
    for (const TRow row : m_relation.Records().ToVector()) {
        const TRecordPeek peek = m_buffer.Peek(row);
        m_buffer.Calculate();
    }
}

std::vector<TRow> TRecordView::Select(const TRecordIndex& index, const TViewSettings& settings,
                                      const TKeyRange& range) const {
    std::vector<TRow> rows;
    const auto [first, end] = index.Bounds(range);
    for (int position = first; position < end; ++position)
        if (const TRow row = index.Rows().At(position);
            m_hooks.isShown(row) && Selects(row, settings, range))
            rows.push_back(row);
    return rows;
}

bool TRecordView::Selects(TRow row, const TViewSettings& settings, const TKeyRange& range) const {
    const bool isEdited = row == m_buffer.Current() && m_buffer.IsEditing();
    return range.Contains(isEdited ? m_buffer.ActiveRow() : row) &&
           (!settings.filtered || PassesFilter(row, settings.filter));
}

bool TRecordView::PassesFilter(TRow row, const TRecordFilter& filter) const {
    const TRecordPeek peek = m_buffer.Peek(row);
    return filter.Accepts(m_fields) && m_hooks.accepts();
}

} // namespace tessara
