#include "plugins/wpzepadm/LayoutBar.h"

#include "platform/grid/DBNavigator.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/Widgets.h"

#include <QToolButton>

namespace tessara::wpzepadm {

void SetUpToolButton(QToolButton* tool, const QString& text, const QString& icon) {
    tool->setText(text);
    tool->setToolTip(text);
    tool->setIcon(Icon(icon));
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void SetUpUpdatesButton(TUpdatesButton* updates) {
    updates->setText(u"Изменения"_s);
    updates->setToolTip(u"Изменения"_s);
    updates->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void SetNavigatorHints(TDBNavigator* navigator) {
    navigator->SetHints({u"Первая запись"_s, u"Предыдущая запись"_s, u"Следующая запись"_s,
                         u"Последняя запись"_s, u"Добавить"_s, u"Удалить"_s, u"Редактировать"_s,
                         u"Сохранить запись"_s, u"Отмена"_s});
}

} // namespace tessara::wpzepadm
