#include "platform/grid/GridInput.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridCommands.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordPainter.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>

namespace tessara {
namespace {

constexpr int Farthest = std::numeric_limits<int>::max();

/// In the rotated view the arrows swap their meanings.
int Rotated(int key) {
    switch (key) {
    case Qt::Key_Up:
        return Qt::Key_Left;
    case Qt::Key_Down:
        return Qt::Key_Right;
    case Qt::Key_Left:
        return Qt::Key_Up;
    case Qt::Key_Right:
        return Qt::Key_Down;
    default:
        return key;
    }
}

TCellPart PartAt(TCoolGrid& grid, const TGridCell& cell, QPoint point) {
    return TCellLayout(grid.View().CellRect(cell.row, *cell.column),
                       CellLook(grid, cell.row, *cell.column))
        .PartAt(point);
}

} // namespace

TGridInput::TGridInput(TCoolGrid& grid) : m_grid(grid) {
    grid.View().installEventFilter(this);
    grid.View().viewport()->installEventFilter(this);
}

bool TGridInput::eventFilter(QObject* watched, QEvent* event) {
    if ((!event->isInputEvent() && event->type() != QEvent::ToolTip) || !m_grid.isEnabled())
        return false;
    bool handled = true;
    Guard([&] {
        handled = watched == &m_grid.View() ? HandleViewEvent(*event) : HandleViewportEvent(*event);
    });
    return handled;
}

bool TGridInput::HandleViewEvent(QEvent& event) {
    if (event.type() == QEvent::KeyPress)
        return HandleKey(static_cast<QKeyEvent&>(event));
    // Esc cancels the edited record before it closes a dialog.
    if (event.type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape && m_grid.Records().IsEditing())
        event.accept();
    return false;
}

bool TGridInput::HandleViewportEvent(QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        Press(static_cast<QMouseEvent&>(event));
        break;
    case QEvent::MouseButtonDblClick:
        DoubleClick(static_cast<QMouseEvent&>(event));
        break;
    case QEvent::MouseMove:
        Drag(static_cast<QMouseEvent&>(event));
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    case QEvent::ToolTip:
        ShowHint(static_cast<QHelpEvent&>(event));
        break;
    default:
        return false;
    }
    return true;
}

bool TGridInput::HandleKey(const QKeyEvent& event) {
    m_grid.View().Sync();
    if (const auto preview = m_grid.OnKeyDown; preview && preview(event))
        return true;
    if (event.key() == Qt::Key_Escape)
        return Escape();
    if (FoldNode(event) || m_grid.Editor().HandleKey(event) || RunKeyCommand(m_grid, event) ||
        Navigate(event))
        return true;
    if (!IsTypedCharacter(event) || event.text() == u' ' || !m_grid.Options().testFlag(goIncSearch))
        return false;
    m_grid.StartSearch(event.text());
    return true;
}

bool TGridInput::Navigate(const QKeyEvent& event) {
    TGridCursor& cursor = m_grid.View().Cursor();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const int row = m_grid.Records().CurrentRow();
    if (modifiers & Qt::AltModifier)
        return false;
    switch (m_grid.PlaneView() ? Rotated(event.key()) : event.key()) {
    case Qt::Key_Up:
        cursor.StepRow(-1, modifiers);
        break;
    case Qt::Key_Down:
        cursor.StepRow(1, modifiers);
        break;
    case Qt::Key_Left:
        cursor.StepColumn(-1);
        break;
    case Qt::Key_Right:
        cursor.StepColumn(1);
        break;
    case Qt::Key_PageUp:
        cursor.GoToRow(row - m_grid.View().PageRows(), shift);
        break;
    case Qt::Key_PageDown:
        cursor.GoToRow(row + m_grid.View().PageRows(), shift);
        break;
    case Qt::Key_Home:
        control ? cursor.GoToRow(0, shift) : cursor.GoToColumn(0);
        break;
    case Qt::Key_End:
        control ? cursor.GoToRow(Farthest, shift) : cursor.GoToColumn(Farthest);
        break;
    case Qt::Key_Tab:
        return !control && StepToNextCell(1);
    case Qt::Key_Backtab:
        return !control && StepToNextCell(-1);
    default:
        return false;
    }
    return true;
}

/// Tab walks the cells of a record that is being edited; otherwise it leaves the grid.
bool TGridInput::StepToNextCell(int step) {
    const TGridColumn* before = m_grid.SelectedColumn();
    if (m_grid.Records().IsEditing())
        m_grid.View().Cursor().StepColumn(step);
    return m_grid.SelectedColumn() != before;
}

bool TGridInput::FoldNode(const QKeyEvent& event) {
    auto* tree = dynamic_cast<TNodeColumn*>(m_grid.SelectedColumn());
    if (!tree || m_grid.Records().Count() == 0)
        return false;
    const TNodeState state = tree->NodeState();
    const bool opens =
        state == nsClosed && (event.key() == Qt::Key_Right || event.key() == Qt::Key_Plus);
    const bool closes =
        state == nsOpen && (event.key() == Qt::Key_Left || event.key() == Qt::Key_Minus);
    return (opens || closes) && tree->ToggleNode();
}

bool TGridInput::Escape() {
    if (!m_grid.Records().IsEditing())
        return false;
    m_grid.Records().CancelRecord();
    return true;
}

void TGridInput::Press(const QMouseEvent& event) {
    TGridView& view = m_grid.View();
    view.Sync();
    const TGridCell cell = view.CellAt(event.pos());
    const bool wasCurrent = cell.row == CursorRow(m_grid) && cell.column == m_grid.SelectedColumn();
    const TCellPart part = cell.column ? PartAt(m_grid, cell, event.pos()) : TCellPart::Text;
    const TBookmark record = m_grid.Records().BookmarkAt(cell.row);
    const QPointer column = cell.column;
    const bool left = event.button() == Qt::LeftButton;
    if (!wasCurrent)
        m_grid.Editor().Commit();
    if (cell.row < 0)
        return;
    // A button of the current cell is pressed with Shift held as well: it may then offer another
    // way of editing. The selection stays as it is.
    if (left && column && wasCurrent && event.modifiers() == Qt::ShiftModifier &&
        part != TCellPart::Text && part != TCellPart::Picture)
        return ClickPart(*column, part);
    // The menu and the cell's own buttons act on the selection, so they keep it.
    if ((!left || part != TCellPart::Text) && m_grid.Selection().Contains(record) &&
        !event.modifiers())
        view.Cursor().GoToRow(cell.row, Qt::ControlModifier);
    else
        view.Cursor().ClickRow(cell.row, event.modifiers());
    if (column)
        m_grid.SetSelectedColumn(*column);
    m_dragging = left && part == TCellPart::Text && !event.modifiers();
    if (left && column && !event.modifiers() &&
        m_grid.Records().BookmarkAt(CursorRow(m_grid)) == record)
        ClickPart(*column, part);
}

void TGridInput::ClickPart(TGridColumn& column, TCellPart part) {
    if (auto* tree = dynamic_cast<TNodeColumn*>(&column); tree && part == TCellPart::Node)
        tree->ToggleNode();
    else if (part != TCellPart::Text && part != TCellPart::Picture)
        m_grid.Editor().Click(part);
}

void TGridInput::DoubleClick(const QMouseEvent& event) {
    const TGridCell cell = m_grid.View().CellAt(event.pos());
    const TCellPart part = cell.column ? PartAt(m_grid, cell, event.pos()) : TCellPart::Text;
    const bool onButton = part != TCellPart::Text && part != TCellPart::Picture;
    if (onButton || cell.row != CursorRow(m_grid) || event.button() != Qt::LeftButton ||
        event.modifiers())
        return Press(event);
    if (const auto handler = m_grid.OnDblClick;
        handler && m_grid.Records().Count() > 0 && handler())
        return;
    auto* tree = dynamic_cast<TNodeColumn*>(m_grid.SelectedColumn());
    if (cell.column && !(tree && tree->ToggleNode()))
        m_grid.Editor().Activate();
}

void TGridInput::Drag(const QMouseEvent& event) {
    m_dragging = m_dragging && event.buttons().testFlag(Qt::LeftButton);
    const int row = m_grid.View().CellAt(event.pos()).row;
    if (!m_dragging || row < 0 || row == m_grid.Records().CurrentRow())
        return;
    m_dragging = false; // Stays so when the record cannot be left.
    m_grid.View().Cursor().ExtendTo(row);
    m_dragging = true;
}

void TGridInput::ShowHint(const QHelpEvent& event) {
    const TGridCell cell = m_grid.View().CellAt(event.pos());
    if (!cell.column)
        return;
    const TGridColumn& column = *cell.column;
    const TCellLook look = CellLook(m_grid, cell.row, column);
    const TCellLayout layout(m_grid.View().CellRect(cell.row, column), look);
    const TCellPart part = layout.PartAt(event.pos());
    QString hint = column.PartHint(part);
    if (hint.isEmpty())
        m_grid.Records().Read(cell.row, [&] { hint = column.CellHint(); });
    if (hint.isEmpty() && !TextFits(layout, look))
        hint = look.text;
    ShowCellHint(*m_grid.View().viewport(), layout.Rect(part), event.globalPos(), hint);
}

} // namespace tessara
