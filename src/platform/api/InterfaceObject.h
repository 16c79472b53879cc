#pragma once

#include "platform/core/Unknown.h"

#include <QString>

namespace tessara {

/// The fields of a host interface object, in the order the object keeps them.
class IInterfaceFields : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{4E2B7C11-93C5-4D18-B6F2-0A7C15D9E301}";

    virtual int Count() = 0;
    /// Raises for an index outside 0 to Count() - 1.
    virtual QString Name(int index) = 0;
};

/// An interface object of the host: the form of a document kind, named by its class code. One
/// class serves many interfaces, so the code tells the object which one it is.
class IInterfaceObject : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{4E2B7C12-93C5-4D18-B6F2-0A7C15D9E301}";

    /// The interface of that class code, such as "00.12".
    virtual void SetInterface(const QString& code) = 0;
    /// Empty for an interface that keeps no fields.
    virtual Ref<IInterfaceFields> Fields() = 0;
};

} // namespace tessara
