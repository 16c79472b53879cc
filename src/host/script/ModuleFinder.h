#pragma once

#include "platform/api/Registry.h"
#include "platform/ulx/Symbol.h"

#include <QHash>

namespace tessara::host {

/// A script file as a module, named by its absolute path. Raises when it cannot be read.
ulx::TModule LoadModuleFile(const QString& path);

/// Finds the modules that scripts include: files beside a script file, and values of the
/// server-side registry. A module of the registry is named by its full backslash path.
class TModuleFinder {
public:
    /// The registry is asked of `provider`; when that has none, the user's own store is used.
    void SetServiceProvider(Ref<IUnknown> provider);
    Ref<IRegistry> Registry();

    std::optional<ulx::TModule> Find(const QString& name, const ulx::TModule& includer);
    /// Forgets the texts read from the registry.
    void ResetCache() { m_cache.clear(); }

private:
    std::optional<ulx::TModule> FindInRegistry(const QString& path);

    Ref<IUnknown> m_provider;
    Ref<IRegistry> m_ownRegistry;
    QHash<QString, ulx::TModule> m_cache;
};

} // namespace tessara::host
