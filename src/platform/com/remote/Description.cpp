#include "platform/com/remote/Description.h"

#include "platform/com/remote/Message.h"
#include "platform/core/Errors.h"

namespace tessara::remote {
namespace {

/// More members than any interface of the suite has: a larger count is damage.
constexpr size_t MaxMembers = 4096;
constexpr size_t MaxParameters = 64;

[[noreturn]] void Malformed() {
    throw Exception(u"Неверное описание объекта другой программы"_s, HResult::InvalidArgument);
}

const std::vector<Variant>& Items(const Variant& value, size_t count) {
    if (!value.IsArray() || value.Items().size() != count)
        Malformed();
    return value.Items();
}

const std::vector<Variant>& List(const Variant& value, size_t most) {
    if (!value.IsArray() || value.Items().size() > most)
        Malformed();
    return value.Items();
}

Variant DescribeType(const TTypeDesc& type) {
    return Variant::Array(
        {int(type.kind), InterfaceTypeName(type), type.byReference, type.optional});
}

Variant DescribeMember(const TMember& member) {
    std::vector<Variant> parameters;
    for (const TParameter& parameter : member.parameters)
        parameters.push_back(
            Variant::Array({parameter.name, DescribeType(parameter.type), parameter.out}));
    return Variant::Array({member.id, member.name, int(member.kind), DescribeType(member.result),
                           Variant::Array(std::move(parameters))});
}

} // namespace

Variant DescribeInterface(const TInterfaceInfo& info) {
    std::vector<Variant> members;
    for (const TMember& member : info.Members())
        members.push_back(DescribeMember(member));
    return Variant::Array({info.Name(), PackGuid(info.Iid()), Variant::Array(std::move(members))});
}

TRemoteTypeInfo::TRemoteTypeInfo(const Variant& description) {
    const std::vector<Variant>& parts = Items(description, 3);
    std::vector<TMember> members;
    for (const Variant& member : List(parts[2], MaxMembers))
        members.push_back(ReadMember(member));
    m_info = std::make_unique<TInterfaceInfo>(parts[0].ToString(), UnpackGuid(parts[1]),
                                              std::move(members));
}

TTypeDesc TRemoteTypeInfo::ReadType(const Variant& value) {
    const std::vector<Variant>& parts = Items(value, 4);
    const int kind = parts[0].ToInt();
    if (kind < int(TTypeDesc::Kind::Void) || kind > int(TTypeDesc::Kind::DispatchInterface))
        Malformed();
    TTypeDesc type{.kind = TTypeDesc::Kind(kind),
                   .byReference = parts[2].ToBool(),
                   .optional = parts[3].ToBool()};
    const QString name = parts[1].ToString();
    if (!name.isEmpty())
        type.interfaceName = m_names.emplace_back(name);
    return type;
}

TMember TRemoteTypeInfo::ReadMember(const Variant& value) {
    const std::vector<Variant>& parts = Items(value, 5);
    const int kind = parts[2].ToInt();
    if (kind != int(InvokeKind::Method) && kind != int(InvokeKind::Get) &&
        kind != int(InvokeKind::Put))
        Malformed();
    TMember member{
        parts[0].ToInt(), parts[1].ToString(), InvokeKind(kind), ReadType(parts[3]), {}, {}};
    for (const Variant& parameter : List(parts[4], MaxParameters)) {
        const std::vector<Variant>& fields = Items(parameter, 3);
        member.parameters.push_back(
            {fields[0].ToString(), ReadType(fields[1]), fields[2].ToBool()});
    }
    return member;
}

} // namespace tessara::remote
