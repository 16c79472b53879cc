#include "platform/data/RecordBuffer.h"

#include <QScopedValueRollback>

namespace tessara {

void TRecordBuffer::SetCurrent(TRow row) {
    m_current = row;
    ForgetCalculated();
}

void TRecordBuffer::SetEditRow(TRow row) {
    m_editRow = row;
    ForgetCalculated();
}

TRow TRecordBuffer::ActiveRow() const {
    if (IsEditing())
        return m_editRow;
    return Record() == NoRow ? TRelation::BlankRow : Record();
}

void TRecordBuffer::Calculate() {
    const TRow row = ActiveRow();
    if (m_calculating || row == m_calculatedRow || row == TRelation::BlankRow)
        return;
    const QScopedValueRollback calculating(m_calculating, true);
    const QScopedValueRollback writable(m_writable, true);
    m_calculate();
    m_calculatedRow = row;
}

} // namespace tessara
