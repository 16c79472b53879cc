#include "framework/model/ModuleActions.h"

#include "platform/core/Errors.h"

namespace tessara {

bool TModuleActions::CanRun(int action) const {
    const bool early = action == static_cast<int>(ModuleAction::Init) ||
                       action == static_cast<int>(ModuleAction::Done);
    return m_project && (m_initialized || early);
}

Variant TModuleActions::Run(int action, const Variant& params, bool allowed, const QString& name) {
    if (!m_project)
        throw Exception(u"Не установлена ссылка на project"_s);
    if (!allowed)
        throw Exception(u"Объект \"%1\" не был инициализирован"_s.arg(name));
    switch (static_cast<ModuleAction>(action)) {
    case ModuleAction::Primary:
        return m_hooks.DoPrimary(params);
    case ModuleAction::Init:
        if (!m_initialized)
            m_hooks.Init(params);
        m_initialized = true;
        return true;
    case ModuleAction::Done:
        if (m_done == DoneRule::Always) {
            m_initialized = false;
            m_hooks.Done(params);
            return true;
        }
        if (m_initialized)
            m_hooks.Done(params);
        m_initialized = false;
        return {};
    case ModuleAction::Activate:
        m_hooks.Activate(params);
        return m_active;
    case ModuleAction::Deactivate:
        m_hooks.DeActivate(params);
        return !m_active;
    }
    return {};
}

} // namespace tessara
