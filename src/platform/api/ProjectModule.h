#pragma once

#include "platform/core/Variant.h"

namespace tessara {

/// A module may give further numbers a meaning of its own.
enum class ModuleAction { Primary = 1, Init = 2, Done = 3, Activate = 4, Deactivate = 5 };
/// A click on an item of a section's merged menu; the parameter is the item's command number.
inline constexpr auto MenuCommandAction = static_cast<ModuleAction>(20);
/// Asked of every started section before its host closes. A section with changes not applied
/// asks its user; it answers false when the host is to stay open. Any other answer lets it close.
inline constexpr auto CloseQueryAction = static_cast<ModuleAction>(21);

/// An object that is handed a project and a host, and is then driven by actions.
class IProjectModule : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A1C64-92D8-4B35-8E0A-5C41D7B926E3}";

    virtual Ref<IUnknown> GetProject() = 0;
    virtual void SetProject(const Ref<IUnknown>& project) = 0;
    virtual Ref<IUnknown> GetHost() = 0;
    virtual void SetHost(const Ref<IUnknown>& host) = 0;
    virtual bool CanExecute(ModuleAction action, const Variant& params) = 0;
    virtual Variant Execute(ModuleAction action, const Variant& params) = 0;
};

} // namespace tessara
