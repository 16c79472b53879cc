#pragma once

#include "platform/api/Registry.h"
#include "platform/com/ComObject.h"
#include "platform/com/Members.h"

namespace tessara::host {

class IUlxProject : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3C5A8F15-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual QString Name() const = 0;

    static const TInterfaceInfo& Members() {
        static const auto table =
            MemberTable<IUlxProject>({Property(1, u"Name", &IUlxProject::Name)});
        return table;
    }
};

/// What scripts see of the project that they run in.
class TUlxProject : public TAutoObject<IUlxProject> {
public:
    QString Name() const override { return RegistryRootName.toString(); }
};

} // namespace tessara::host
