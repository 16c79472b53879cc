#pragma once

#include "platform/com/TypeInfo.h"

#include <deque>
#include <memory>

namespace tessara::remote {

/// The member table of an object as it travels to another process: its name, its interface and,
/// for each member, the number, name, kind, result and parameters, as nested arrays.
Variant DescribeInterface(const TInterfaceInfo& info);

/// A member table received from another process. It describes the object for the viewer of
/// script objects; its calls go over the connection, never through it.
class TRemoteTypeInfo {
public:
    /// Raises for a description that DescribeInterface cannot have written.
    explicit TRemoteTypeInfo(const Variant& description);
    Q_DISABLE_COPY_MOVE(TRemoteTypeInfo)

    const TInterfaceInfo& Info() const { return *m_info; }

private:
    TTypeDesc ReadType(const Variant& value);
    TMember ReadMember(const Variant& value);

    /// The interface names that the types' views point into; a deque never moves them.
    std::deque<QString> m_names;
    std::unique_ptr<TInterfaceInfo> m_info;
};

} // namespace tessara::remote
