#pragma once

#include "platform/api/ProjectModule.h"
#include "platform/api/ReportValues.h"

/// Services of the host that its objects ask their provider for, besides the registry.
namespace tessara {

inline constexpr Guid CLASS_CachesFactory = "{3F7A9C23-8D24-4B6E-A153-2E9C47D0B8F6}";

/// The host's folders, by name. The common functions answer it.
class IPathManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D24-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// The folder that the host keeps under `name`, created when missing; the host's own data
    /// folder for an empty name. A name that is no plain folder name raises.
    virtual QString Path(const QString& name) = 0;
};

/// Named caches that live as long as the factory: a script keeps values in one between runs.
class ICachesFactory : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D25-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// The cache of that name, created empty on first use; names compare ignoring case.
    virtual Ref<IVariables> Cache(const QString& name) = 0;
    /// Empties and forgets every cache.
    virtual void Clear() = 0;
};

/// Who is logged in, for objects that work without a login of their own.
class IZepLogin : public Extends<IProjectModule> {
public:
    static constexpr Guid Iid = "{3F7A9D26-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// 0: logged in.
    virtual int LoginState() = 0;
    /// The value of the login under `name`; empty for a name it does not hold.
    virtual Variant LoginValue(const QString& name) = 0;
};

} // namespace tessara
