#include "templates/WarningSwitches.h"

#include "platform/api/ZorEditorTypes.h"
#include "platform/core/Text.h"

#include <QAction>
#include <QMenu>

namespace tessara::templates {

const QList<TWarningSwitches::TSwitch>& TWarningSwitches::TemplateSwitches() {
    static const QList<TSwitch> switches = {
        {u"miWarnCheckCols", u"Возможные ошибки в колонках", wrnxCheckCols},
        {u"miWarnClmNotFound", u"Не найден clm-файл", wrnxClmNotFound},
        {u"miWarnReadOnly", u"Сохранение шаблона, разрешенного только для чтения", wrnxReadOnly},
        {u"miWarnAutoHide", u"Автоопределение вывода колонок", wrnxAutoHide},
    };
    return switches;
}

TWarningSwitches::TWarningSwitches(QWidget* owner, const QList<TSwitch>& switches)
    : m_menu(new QMenu(u"Выдавать предупреждения"_s, owner)) {
    m_menu->setObjectName(u"miShowWarnings"_s);
    m_menu->menuAction()->setObjectName(u"miShowWarnings"_s);
    for (const TSwitch& item : switches) {
        QAction* action = m_menu->addAction(item.caption.toString());
        action->setObjectName(item.name.toString());
        action->setCheckable(true);
        action->setChecked(true);
        action->setData(item.flag);
        m_switches.append(action);
    }
}

QAction* TWarningSwitches::Switch(int flag) const {
    for (QAction* action : m_switches) {
        if (action->data().toInt() == flag)
            return action;
    }
    return nullptr;
}

bool TWarningSwitches::WarningEnabled(int flag) const {
    int enabled = 0;
    for (const QAction* action : m_switches) {
        if (action->isChecked())
            enabled |= action->data().toInt();
    }
    return (enabled & flag) != 0;
}

void TWarningSwitches::Save(TStream& stream) const {
    for (const QAction* action : m_switches)
        stream.Write<bool>(!action->isChecked());
}

void TWarningSwitches::Load(TStream& stream) {
    for (QAction* action : m_switches) {
        if (stream.AtEnd())
            return;
        action->setChecked(!stream.Read<bool>());
    }
}

} // namespace tessara::templates
