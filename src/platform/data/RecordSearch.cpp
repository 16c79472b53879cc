#include "platform/data/RecordSearch.h"

namespace tessara {

TRecordSearch::TRecordSearch(const TDataSet& dataSet, std::vector<TField*> fields,
                             const std::vector<Variant>& values, TLocateOptions options)
    : m_dataSet(dataSet), m_fields(std::move(fields)), m_options(options) {
    if (m_fields.empty() || values.size() != m_fields.size())
        throw EDatabaseError(u"Число значений для поиска не совпадает с числом полей"_s);
    for (size_t i = 0; i < values.size(); ++i)
        m_key.push_back(m_fields[i]->ToCell(values[i]));
}

int TRecordSearch::Find(int from) const {
    const TRecordView& view = m_dataSet.m_view;
    const TRowList& shown = view.Visible();
    const auto [first, end] = view.Index().Bounds(IndexRange());
    if (end - first >= shown.Count()) {
        for (int position = std::max(from, 0); position < shown.Count(); ++position)
            if (Matches(shown.At(position)))
                return position;
        return -1;
    }
    for (int position = first; position < end; ++position) {
        const TRow row = view.Index().Rows().At(position);
        if (shown.Contains(row) && Matches(row) && shown.IndexOf(row) >= from)
            return shown.IndexOf(row);
    }
    return -1;
}

TKeyRange TRecordSearch::IndexRange() const {
    TKeyRange range;
    for (const TKeySegment& segment : m_dataSet.m_view.Index().Segments()) {
        const auto field = std::ranges::find(m_fields, segment.column, &TField::Column);
        if (field == m_fields.end() || (*field)->FieldKind() != TFieldKind::Data)
            break;
        const TCell& key = m_key[field - m_fields.begin()];
        const QString* text = std::get_if<QString>(&key);
        if (text && (text->isEmpty() || (m_options & loPartialKey)))
            break;
        range.segments.push_back(segment);
        range.low.push_back(key);
    }
    range.high = range.low;
    return range;
}

bool TRecordSearch::Matches(TRow row) const {
    const TRecordPeek peek = m_dataSet.m_buffer.Peek(row);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (!Matches(m_fields[i]->Cell(), m_key[i]))
            return false;
    return true;
}

bool TRecordSearch::Matches(const TCell& cell, const TCell& key) const {
    const QString* wanted = std::get_if<QString>(&key);
    if (!wanted)
        return cell == key;
    const QStringView text =
        IsNullCell(cell) ? QStringView() : QStringView(std::get<QString>(cell));
    const QStringView compared = m_options & loPartialKey ? text.left(wanted->size()) : text;
    return m_options & loCaseInsensitive ? SameText(compared, *wanted) : compared == *wanted;
}

std::vector<Variant> ValueList(const Variant& values) {
    return values.IsArray() ? values.Items() : std::vector{values};
}

} // namespace tessara
