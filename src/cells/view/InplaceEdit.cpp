#include "cells/view/InplaceEdit.h"

#include "cells/view/CellControl.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace tessara::cells {

TInplaceEdit::TInplaceEdit(TCellControl& control)
    : QWidget(control.viewport()), m_control(control) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetNoConstraint);
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);
    hide();
}

void TInplaceEdit::TakeLooks(const TCell& cell) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, cell.Color());
    colors.setColor(QPalette::Text, cell.Font().Color);
    setPalette(colors);
    setFont(cell.Font().ToQFont());
}

bool TInplaceEdit::BelongsToControl(const QKeyEvent& key) const {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab ||
           key.key() == Qt::Key_Escape || key.key() == Qt::Key_F2;
}

bool TInplaceEdit::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        event->setAccepted(BelongsToControl(key) || CommandFor(key));
        return event->isAccepted();
    }
    bool consumed = true;
    if (event->type() == QEvent::KeyPress)
        Guard([&] { consumed = RouteKey(static_cast<QKeyEvent&>(*event)); });
    return event->type() == QEvent::KeyPress && consumed;
}

bool TInplaceEdit::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::event(event);
    event->accept();
    return true;
}

bool TInplaceEdit::RouteKey(QKeyEvent& key) {
    if (const auto command = CommandFor(key)) {
        command();
    } else if (BelongsToControl(key)) {
        m_control.Keyboard().KeyDown(key);
    } else {
        key.ignore();
        Fire(m_control.OnKeyDown, key);
    }
    return key.isAccepted();
}

} // namespace tessara::cells
