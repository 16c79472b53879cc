#pragma once

#include "platform/data/RecordBuffer.h"
#include "platform/data/RecordFilter.h"
#include "platform/data/RecordIndex.h"

namespace tessara {

/// What decides which records of a data set are shown, and in which order.
struct TViewSettings {
    QString indexFieldNames;
    TRecordFilter filter;
    bool filtered = false;
    /// The fields, written as in `indexFieldNames`, that `low` and `high` limit. A range stays on
    /// the fields that it was set on when the order changes.
    QString rangeFieldNames;
    std::vector<Variant> low;
    std::vector<Variant> high;
};

/// The records that a data set shows, in the order in which it shows them.
class TRecordView {
public:
    /// The data set's own say on a record: whether it is there to be shown at all, and, for the
    /// record that the fields answer for, whether it passes the filter handler.
    struct THooks {
        std::function<bool(TRow)> isShown;
        std::function<bool()> accepts;
    };

    TRecordView(const TRelation& relation, const TFields& fields, TRecordBuffer& buffer,
                THooks hooks);

    const TRowList& Visible() const { return m_visible; }
    /// NoRow for a position out of range.
    TRow RowAt(int position) const;
    const TRecordIndex& Index() const { return m_index; }
    const TViewSettings& Settings() const { return m_settings; }
    /// The fields of the index, which may be fewer than it names.
    std::vector<TField*> IndexFields() const;

    /// Sorts, when the order changes or `sort` asks for it, and selects the records. If the filter
    /// raises, the settings and the selection stay as they were.
    void Apply(TViewSettings settings, bool sort = false);
    void Rebuild() { Apply(m_settings, true); }
    /// Makes do without a field that has left the data set. Answers whether the records moved.
    bool Forget(const TStoreColumn& column);

    /// Shows a record that is not stored yet.
    void ShowAt(int position, TRow row) { m_visible.Insert(position, row); }
    /// Whether the record, with the values that the fields answer for it, is within the range and
    /// passes the filter.
    bool Selects(TRow row) const { return Selects(row, m_settings, m_range); }
    /// Puts a record that has just been stored in its place.
    void Place(TRow row, bool isNew, bool move, bool selected);
    void Hide(TRow row) { m_visible.Remove(row); }
    void Remove(TRow row);
    bool PassesFilter(TRow row) const { return PassesFilter(row, m_settings.filter); }

private:
    TKeySegments Segments(const QString& names) const;
    TKeyRange RangeOf(const TViewSettings& settings) const;
    void CalculateKeys(const QString& names) const;
    std::vector<TRow> Select(const TRecordIndex& index, const TViewSettings& settings,
                             const TKeyRange& range) const;
    bool Selects(TRow row, const TViewSettings& settings, const TKeyRange& range) const;
    bool PassesFilter(TRow row, const TRecordFilter& filter) const;

    const TRelation& m_relation;
    const TFields& m_fields;
    TRecordBuffer& m_buffer;
    THooks m_hooks;
    TViewSettings m_settings;
    TKeyRange m_range;
    TRecordIndex m_index;
    TRowList m_visible;
};

/// One entry of an index such as "Name;Date DESC".
struct TIndexField {
    QString name;
    bool descending = false;
};
std::vector<TIndexField> ParseIndexFields(const QString& names);

} // namespace tessara
