#include "framework/sections/ProjectSection.h"

#include "platform/com/Members.h"
#include "platform/core/Errors.h"

#include <QCoreApplication>

namespace tessara {

const TInterfaceInfo& IProjectSection::Members() {
    static const auto table = MemberTable<IProjectSection>({});
    return table;
}

TProjectSection::TProjectSection(QString className)
    : m_className(std::move(className)), m_form(std::make_unique<QWidget>()) {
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
    const bool early = action == static_cast<int>(ModuleAction::Init) ||
                       action == static_cast<int>(ModuleAction::Done);
    return m_project && (m_initialized || early);
}

Variant TProjectSection::ExecAction(int action, const Variant& params) {
    if (!m_project)
        throw Exception(u"Не установлена ссылка на project"_s);
    if (!CanAction(action, params))
        throw Exception(u"Объект \"%1\" не был инициализирован"_s.arg(m_className));
    switch (static_cast<ModuleAction>(action)) {
    case ModuleAction::Primary:
        return DoPrimary(params);
    case ModuleAction::Init:
        if (!m_initialized)
            Init(params);
        m_initialized = true;
        return true;
    case ModuleAction::Done:
        // Done runs even on a section that was never initialised.
        m_initialized = false;
        Done(params);
        return true;
    case ModuleAction::Activate:
        Activate(params);
        return m_active;
    case ModuleAction::Deactivate:
        DeActivate(params);
        return !m_active;
    }
    return {};
}

void TProjectSection::Init(const Variant& params) {
    Fire(OnInit, *this, params);
}

void TProjectSection::Done(const Variant& params) {
    Fire(OnDone, *this, params);
}

void TProjectSection::Activate(const Variant& params) {
    Fire(OnActivate, *this, params);
    m_active = true;
    SendActivation(true);
}

void TProjectSection::DeActivate(const Variant& params) {
    Fire(OnDeactivate, *this, params);
    m_active = false;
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
