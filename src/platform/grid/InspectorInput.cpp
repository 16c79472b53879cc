#include "platform/grid/InspectorInput.h"

#include "platform/grid/CellPainter.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>

namespace tessara {
namespace {

constexpr int SplitGrip = 2;

} // namespace

TInspectorInput::TInspectorInput(TObjectInspector& inspector)
    : QObject(&inspector), m_inspector(inspector) {
    inspector.installEventFilter(this);
    inspector.viewport()->installEventFilter(this);
    inspector.viewport()->setMouseTracking(true);
}

bool TInspectorInput::eventFilter(QObject* watched, QEvent* event) {
    if (!event->isInputEvent() && event->type() != QEvent::ToolTip)
        return false;
    if (!m_inspector.isEnabled())
        return false;
    bool handled = true;
    Guard([&] {
        if (watched != &m_inspector)
            handled = HandleMouse(*event);
        else
            handled =
                event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent&>(*event));
    });
    return handled;
}

bool TInspectorInput::HandleMouse(QEvent& event) {
    if (event.type() == QEvent::ToolTip) {
        ShowHint(static_cast<QHelpEvent&>(event));
        return true;
    }
    const auto* mouse = dynamic_cast<QMouseEvent*>(&event);
    if (!mouse)
        return false;
    if (event.type() == QEvent::MouseMove)
        Drag(mouse->pos());
    else if (event.type() == QEvent::MouseButtonRelease)
        m_splitting = false;
    else if (mouse->button() != Qt::LeftButton)
        MoveTo(m_inspector.RowAt(mouse->pos().y()));
    else if (event.type() == QEvent::MouseButtonDblClick)
        DoubleClick(mouse->pos());
    else
        Press(mouse->pos());
    return true;
}

bool TInspectorInput::HandleKey(const QKeyEvent& event) {
    if (!m_inspector.Current())
        return false;
    const bool plain = !(event.modifiers() & ~Qt::KeypadModifier);
    return m_inspector.Editor().HandleKey(event) || (plain && Navigate(event.key()));
}

bool TInspectorInput::Navigate(int key) {
    const int row = m_inspector.RowOf(m_inspector.Current());
    const int last = static_cast<int>(m_inspector.Rows().size()) - 1;
    switch (key) {
    case Qt::Key_Up:
        MoveTo(row - 1);
        break;
    case Qt::Key_Down:
        MoveTo(row + 1);
        break;
    case Qt::Key_PageUp:
        MoveTo(std::max(row - m_inspector.PageRows(), 0));
        break;
    case Qt::Key_PageDown:
        MoveTo(std::min(row + m_inspector.PageRows(), last));
        break;
    case Qt::Key_Home:
        MoveTo(0);
        break;
    case Qt::Key_End:
        MoveTo(last);
        break;
    case Qt::Key_Left:
        Fold(true);
        break;
    case Qt::Key_Right:
        Fold(false);
        break;
    default:
        return false;
    }
    return true;
}

void TInspectorInput::MoveTo(int row) {
    if (row >= 0 && row < m_inspector.Rows().size())
        m_inspector.SetCurrent(*m_inspector.Rows()[row].property);
}

void TInspectorInput::Fold(bool collapse) {
    TProperty& current = *m_inspector.Current();
    const TNodeState node = m_inspector.Rows()[m_inspector.RowOf(&current)].node;
    if (node == (collapse ? nsOpen : nsClosed))
        current.SetCollapsed(collapse);
    else if (collapse)
        MoveTo(m_inspector.RowOf(m_inspector.ParentOf(current)));
}

void TInspectorInput::Press(QPoint point) {
    m_splitting = IsOnSplit(point);
    const int row = m_inspector.RowAt(point.y());
    if (m_splitting || row < 0)
        return;
    const TShownRow shown = m_inspector.Rows()[row];
    const TCellPart namePart =
        TCellLayout(m_inspector.NameRect(row), m_inspector.NameLook(shown)).PartAt(point);
    const TCellPart valuePart =
        TCellLayout(m_inspector.ValueRect(row), m_inspector.ValueLook(*shown.property))
            .PartAt(point);
    m_inspector.Editor().Commit();
    MoveTo(row);
    if (m_inspector.Current() != shown.property)
        return;
    if (point.x() > m_inspector.Split())
        m_inspector.Editor().Click(valuePart);
    else if (namePart == TCellPart::Node)
        Fold(shown.node == nsOpen);
}

void TInspectorInput::DoubleClick(QPoint point) {
    const int row = m_inspector.RowAt(point.y());
    if (row < 0)
        return;
    const TShownRow shown = m_inspector.Rows()[row];
    const bool onName = point.x() < m_inspector.Split();
    const TCellLayout layout =
        onName ? TCellLayout(m_inspector.NameRect(row), m_inspector.NameLook(shown))
               : TCellLayout(m_inspector.ValueRect(row), m_inspector.ValueLook(*shown.property));
    if (layout.PartAt(point) != TCellPart::Text || shown.property != m_inspector.Current())
        Press(point);
    else if (onName && shown.node != nsLeaf)
        Fold(shown.node == nsOpen);
    else
        m_inspector.Editor().Activate();
}

void TInspectorInput::Drag(QPoint point) {
    if (m_splitting)
        m_inspector.SetSplitPosition(point.x());
    m_inspector.viewport()->setCursor(m_splitting || IsOnSplit(point) ? Qt::SplitHCursor
                                                                      : Qt::ArrowCursor);
}

void TInspectorInput::ShowHint(const QHelpEvent& event) {
    const int row = m_inspector.RowAt(event.y());
    if (row < 0)
        return;
    const TShownRow shown = m_inspector.Rows()[row];
    const bool onName = event.x() < m_inspector.Split();
    const TCellLook look =
        onName ? m_inspector.NameLook(shown) : m_inspector.ValueLook(*shown.property);
    const TCellLayout layout(onName ? m_inspector.NameRect(row) : m_inspector.ValueRect(row), look);
    const TCellPart part = layout.PartAt(event.pos());
    QString hint = shown.property->PartHint(part);
    if (hint.isEmpty()) {
        hint = TextFits(layout, look) ? shown.property->Hint() : look.text;
        Fire(m_inspector.OnHint, *shown.property, hint);
    }
    ShowCellHint(*m_inspector.viewport(), layout.Rect(part), event.globalPos(), hint);
}

bool TInspectorInput::IsOnSplit(QPoint point) const {
    return std::abs(point.x() - m_inspector.Split()) <= SplitGrip;
}

} // namespace tessara
