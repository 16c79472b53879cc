#include "platform/ui/Actions.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace tessara {
namespace {

constexpr QSize ToolIconSize(16, 16);

void SetShortcuts(QAction* action, QWidget* owner, QStringView keys) {
    const bool wholeWindow = qobject_cast<QMainWindow*>(owner) || qobject_cast<QDialog*>(owner);
    action->setShortcuts(QKeySequence::listFromString(keys.toString()));
    action->setShortcutContext(wholeWindow ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
}

} // namespace

QAction* MakeAction(QWidget* owner, const TActionInfo& info, std::function<void()> handler) {
    auto* action = Make<QAction>(info.name, Icon(info.icon), info.text.toString(), owner);
    action->setCheckable(info.checkable);
    action->setToolTip(info.hint.toString());
    if (!info.shortcut.isEmpty())
        SetShortcuts(action, owner, info.shortcut);
    if (handler)
        Connect(action, &QAction::triggered, owner, std::move(handler));
    return action;
}

void AddActions(QWidget* container, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action == Separator) {
            action = new QAction(container);
            action->setSeparator(true);
        }
        container->addAction(action);
    }
}

QMenu* MakeMenu(QWidget* owner, QStringView name, const QString& title,
                const QList<QAction*>& actions) {
    auto* menu = Make<QMenu>(name, title, owner);
    AddActions(menu, actions);
    return menu;
}

QToolBar* MakeToolBar(QStringView name, const QList<QAction*>& actions) {
    auto* bar = Make<QToolBar>(name);
    bar->setIconSize(ToolIconSize);
    bar->setMovable(false);
    bar->toggleViewAction()->setVisible(false);
    AddActions(bar, actions);
    return bar;
}

QWidget* TabThroughButtons(QWidget* previous, QToolBar& bar) {
    for (QAction* action : bar.actions()) {
        QWidget* button = bar.widgetForAction(action);
        if (!button || action->isSeparator())
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        if (button->objectName().isEmpty())
            button->setObjectName(action->objectName());
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    return previous;
}

} // namespace tessara
