#include "framework/sections/ProjectSection.h"

#include "platform/com/Members.h"

#include <QCoreApplication>
#include <QFocusEvent>

namespace tessara {
namespace {

/// The form is a tab stop of the host's window, as a control is, but shows no focus of its own:
/// Tab and Shift+Tab go on through it, to its first control or out of it.
class TSectionForm : public QWidget {
protected:
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason)
            focusNextChild();
        else if (event->reason() == Qt::BacktabFocusReason)
            focusPreviousChild();
    }
};

} // namespace

const TInterfaceInfo& IProjectSection::Members() {
    static const auto table = MemberTable<IProjectSection>({});
    return table;
}

TProjectSection::TProjectSection(QString className)
    : m_className(std::move(className)), m_form(std::make_unique<TSectionForm>()) {
    m_form->setObjectName(m_className);
    m_form->setWindowFlag(Qt::FramelessWindowHint);
    m_form->setFocusPolicy(Qt::StrongFocus);
}

TProjectSection::~TProjectSection() = default;

bool TProjectSection::CanExecute(ModuleAction action, const Variant& params) {
    return CanAction(static_cast<int>(action), params);
}

Variant TProjectSection::Execute(ModuleAction action, const Variant& params) {
    return ExecAction(static_cast<int>(action), params);
}

bool TProjectSection::CanAction(int action, const Variant&) {
    return m_actions.CanRun(action);
}

Variant TProjectSection::ExecAction(int action, const Variant& params) {
    if (action == static_cast<int>(CloseQueryAction))
        return !Initialized() || CloseQuery();
    // CanAction, which a section may widen, is asked only once there is a project.
    const bool allowed = m_actions.Project() && CanAction(action, params);
    return m_actions.Run(action, params, allowed, m_className);
}

void TProjectSection::Init(const Variant& params) {
    Fire(OnInit, *this, params);
}

void TProjectSection::Done(const Variant& params) {
    Fire(OnDone, *this, params);
}

void TProjectSection::Activate(const Variant& params) {
    Fire(OnActivate, *this, params);
    m_actions.SetActive(true);
    SendActivation(true);
}

void TProjectSection::DeActivate(const Variant& params) {
    Fire(OnDeactivate, *this, params);
    m_actions.SetActive(false);
    SendActivation(false);
}

Variant TProjectSection::DoPrimary(const Variant& params) {
    if (const auto handler = OnPrimary)
        return handler(*this, params);
    return true;
}

void TProjectSection::SendActivation(bool active) {
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(m_form.get(), &event);
}

} // namespace tessara
