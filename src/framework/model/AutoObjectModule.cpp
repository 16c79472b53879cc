#include "framework/model/AutoObjectModule.h"

#include "platform/com/TypeInfo.h"

namespace tessara {

bool TAutoObjectModule::CanExecute(ModuleAction action, const Variant&) {
    return m_actions.CanRun(static_cast<int>(action));
}

Variant TAutoObjectModule::Execute(ModuleAction action, const Variant& params) {
    const int code = static_cast<int>(action);
    return m_actions.Run(code, params, m_actions.CanRun(code), TypeName(typeid(*this)));
}

} // namespace tessara
