#include "framework/sections/ButtonList.h"

#include <QPointer>
#include <QWidgetAction>

namespace tessara {

class TButtonList::TInterface : public TInterfacedObject<IButtonList> {
public:
    explicit TInterface(TButtonList* list) : m_list(list) {}

    QList<QAction*> Actions() override { return m_list ? m_list->Actions() : QList<QAction*>(); }
    IUnknown* Section() override { return m_section; }
    void SetSection(IUnknown* section) override { m_section = section; }

private:
    QPointer<TButtonList> m_list;
    IUnknown* m_section = nullptr; // not counted: the section owns the list
};

TButtonList::TButtonList(QObject* owner) : QObject(owner), m_interface(MakeRef<TInterface>(this)) {}

TButtonList::~TButtonList() {
    m_interface->SetSection(nullptr);
}

QAction* TButtonList::AddAction(QAction* action) {
    action->setParent(this);
    m_actions.append(action);
    return action;
}

QAction* TButtonList::AddSeparator() {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    return AddAction(separator);
}

QAction* TButtonList::AddWidget(QWidget* widget) {
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    action->setObjectName(widget->objectName());
    return AddAction(action);
}

} // namespace tessara
