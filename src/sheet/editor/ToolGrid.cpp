#include "sheet/editor/ToolGrid.h"

#include "platform/core/Text.h"

#include <QAction>
#include <QActionEvent>
#include <QGridLayout>
#include <QToolBar>
#include <QToolButton>

namespace tessara::sheet {

TToolGrid::TToolGrid(QToolBar& bar, int columns)
    : m_bar(bar), m_columns(std::max(columns, 1)), m_grid(new QGridLayout(this)) {
    setObjectName(bar.objectName() + u"Grid"_s);
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setSpacing(0);
    bar.setParent(this);
    bar.hide();
    bar.installEventFilter(this);
    Rebuild();
}

bool TToolGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_bar &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
        // The bar changes its list after telling of it.
        QMetaObject::invokeMethod(
            this, [this] { Rebuild(); }, Qt::QueuedConnection);
    }
    return false;
}

void TToolGrid::Rebuild() {
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        delete button;
    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    int place = 0;
    for (QAction* action : m_bar.actions()) {
        if (action->isSeparator())
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        // As on a tool bar: the commands have their menus and keys, and Tab goes on to the sheet.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(m_bar.iconSize());
        if (action->menu())
            button->setPopupMode(QToolButton::MenuButtonPopup);
        m_grid->addWidget(button, place / m_columns, place % m_columns);
        ++place;
    }
    m_grid->setRowStretch(place / m_columns + 1, 1);
}

} // namespace tessara::sheet
