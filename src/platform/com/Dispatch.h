#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Variant.h"

#include <optional>
#include <span>
#include <vector>

namespace tessara {

class TInterfaceInfo;

/// The number of a member within its interface.
using DispId = int;
/// The default member: what `object(arguments)` means in a script.
inline constexpr DispId DispIdValue = 0;
inline constexpr DispId DispIdUnknown = -1;

enum class InvokeKind : quint8 { Method = 1, Get = 2, MethodOrGet = 3, Put = 4 };

/// Calls by name and by number, for callers that do not know an interface when they are compiled.
class IDispatch : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{00020400-0000-0000-C000-000000000046}";

    /// Null when the object does not describe itself.
    virtual const TInterfaceInfo* TypeInfo() = 0;
    /// Ignores letter case.
    virtual std::optional<DispId> FindMember(const QString& name) = 0;
    /// The arguments stand in their natural order, the value of a Put last. Those that the member
    /// takes by reference are changed in place. Raises on failure, with HResult::MemberNotFound
    /// when the object has no such member.
    virtual Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) = 0;
};

/// The number of the member; raises with HResult::UnknownName when there is none.
DispId RequireMember(IDispatch& object, const QString& name);
/// Calls a method or reads a property.
Variant CallByName(IDispatch& object, const QString& name, std::vector<Variant> arguments = {});
void PutByName(IDispatch& object, const QString& name, Variant value,
               std::vector<Variant> indexes = {});

[[noreturn]] void RaiseMemberNotFound();
[[noreturn]] void RaiseReadOnlyProperty(const QString& name);

} // namespace tessara
