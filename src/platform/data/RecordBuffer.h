#pragma once

#include "platform/core/Event.h"
#include "platform/data/RecordPeek.h"

namespace tessara {

/// Knows which row the fields of a data set read and write, and keeps its calculated fields fresh.
class TRecordBuffer {
public:
    /// `calculate` sets the calculated fields of the active row.
    explicit TRecordBuffer(Event<> calculate) : m_calculate(std::move(calculate)) {}

    /// The record under the cursor; NoRow when there is none.
    TRow Current() const { return m_current; }
    void SetCurrent(TRow row);
    /// The row that takes the current record's changes; NoRow outside editing.
    void SetEditRow(TRow row);

    /// The record that the fields answer for: the one peeked at, or else the current one.
    TRow Record() const { return m_peekRow == NoRow ? m_current : m_peekRow; }
    /// The row that holds that record's values at present.
    TRow ActiveRow() const;
    bool IsPeeking() const { return m_peekRow != NoRow; }
    bool IsEditing() const { return m_editRow != NoRow && Record() == m_current; }
    /// Whether the active row is being loaded or calculated, so that writing it tells nobody.
    bool IsWritable() const { return m_writable; }
    bool IsCalculating() const { return m_calculating; }

    TRecordPeek Peek(TRow row, bool writable = false) { return {*this, row, writable}; }
    /// Brings the calculated fields of the active row up to date.
    void Calculate();
    void ForgetCalculated() { m_calculatedRow = NoRow; }

private:
    friend class TRecordPeek;

    Event<> m_calculate;
    TRow m_current = NoRow;
    TRow m_editRow = NoRow;
    TRow m_peekRow = NoRow;
    TRow m_calculatedRow = NoRow;
    bool m_writable = false;
    bool m_calculating = false;
};

} // namespace tessara
