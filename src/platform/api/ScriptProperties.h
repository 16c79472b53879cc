#pragma once

#include "platform/api/Registry.h"
#include "platform/core/Variant.h"

/// What the host's script tools keep beside a script of the server-side registry, such as its
/// "version" and the "crc32" of its text. Who wrote a script and when is the entry's Audit().
namespace tessara {

/// The named properties of one script.
class IScriptProperties : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F21-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// As they are stored.
    virtual QStringList Names() const = 0;
    /// Names ignore case. Empty when there is no such property; a number stored as a number
    /// comes as one, anything else as text.
    virtual Variant Value(const QString& name) const = 0;
};

/// The registry object answers it.
class IScriptPropertyProvider : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C5A8F22-7B14-4F6D-A2C9-51D0E84B7A20}";

    /// Null when the script has no properties, or the entry does not exist.
    virtual Ref<IScriptProperties> Properties(IRegistryEntry& entry) = 0;
};

} // namespace tessara
