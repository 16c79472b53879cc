#include "platform/grid/GridCursor.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"

#include <QScrollBar>

namespace tessara {

void TGridCursor::GoToRow(int row, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier)
        return ExtendTo(row);
    MoveTo(row);
    m_anchorRow = m_grid.Records().CurrentRow();
    if (!(modifiers & Qt::ControlModifier))
        m_grid.Selection().Clear();
}

void TGridCursor::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    TRecordMarks& selection = m_grid.Selection();
    const bool toggles =
        modifiers == Qt::ControlModifier && m_grid.Options().testFlag(goMultiSelect);
    // The first Ctrl+click adds to the row the user stood on, which is chosen too.
    if (toggles && selection.IsEmpty() && row != m_grid.Records().CurrentRow())
        selection.SetCurrent(true);
    GoToRow(row, modifiers);
    if (toggles)
        selection.SetCurrent(!selection.ContainsCurrent());
}

void TGridCursor::ExtendTo(int row) {
    if (m_grid.Selection().IsEmpty())
        m_anchorRow = m_grid.Records().CurrentRow();
    MoveTo(row);
    if (m_grid.Options() & goMultiSelect)
        m_grid.Selection().SelectRows(m_anchorRow, m_grid.Records().CurrentRow());
}

void TGridCursor::StepRow(int step, Qt::KeyboardModifiers modifiers) {
    TGridRecords& records = m_grid.Records();
    const int row = records.CurrentRow();
    const bool atEnd = row == records.Count() - 1;
    const bool untouched = records.IsEditing() &&
                           m_grid.DataSet()->State() == TDataSetState::Insert &&
                           !m_grid.DataSet()->Modified();
    if (untouched && atEnd) {
        if (step < 0)
            records.CancelRecord();
    } else if (step > 0 && atEnd && !modifiers && records.CanModify(mkInsert)) {
        records.InsertRecord(true);
    } else if (row + step < 0 || row + step >= records.Count()) {
        records.PostRecord();
    } else {
        GoToRow(row + step, modifiers);
    }
}

void TGridCursor::GoToColumn(int index) {
    const QList<TGridColumn*>& shown = m_grid.Columns().Shown();
    if (index <= 0)
        m_grid.View().ColumnBar().setValue(0); // Going to a fixed column scrolls nothing.
    if (!shown.isEmpty())
        m_grid.SetSelectedColumn(*shown[std::clamp<qsizetype>(index, 0, shown.size() - 1)]);
}

void TGridCursor::StepColumn(int step) {
    GoToColumn(static_cast<int>(m_grid.Columns().Shown().indexOf(m_grid.SelectedColumn())) + step);
}

void TGridCursor::MoveTo(int row) {
    const int before = m_grid.Records().CurrentRow();
    m_grid.Records().MoveTo(row);
    m_grid.View().RevealRecord();
    if (m_grid.Records().CurrentRow() != before)
        m_grid.Notify(gnRecordChanged);
}

} // namespace tessara
