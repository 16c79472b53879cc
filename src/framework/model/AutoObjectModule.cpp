#include "framework/model/AutoObjectModule.h"

#include "platform/com/TypeInfo.h"

namespace tessara {

bool TAutoObjectModule::IsReadyFor(ModuleAction action) const {
    return m_initialized || action == ModuleAction::Init || action == ModuleAction::Done;
}

bool TAutoObjectModule::CanExecute(ModuleAction action, const Variant&) {
    return m_project && IsReadyFor(action);
}

Variant TAutoObjectModule::Execute(ModuleAction action, const Variant& params) {
    if (!m_project)
        throw Exception(u"Не установлена ссылка на project"_s);
    if (!IsReadyFor(action))
        throw Exception(u"Объект \"%1\" не был инициализирован"_s.arg(TypeName(typeid(*this))));
    return RunAction(action, params);
}

Variant TAutoObjectModule::RunAction(ModuleAction action, const Variant& params) {
    switch (action) {
    case ModuleAction::Primary:
        return DoPrimary(params);
    case ModuleAction::Init:
        if (!m_initialized)
            Init(params);
        m_initialized = true;
        return true;
    case ModuleAction::Done:
        if (m_initialized)
            Done(params);
        m_initialized = false;
        return {};
    case ModuleAction::Activate:
        Activate(params);
        return m_active;
    case ModuleAction::Deactivate:
        DeActivate(params);
        return !m_active;
    }
    return {};
}

} // namespace tessara
