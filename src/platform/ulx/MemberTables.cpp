#include "platform/ulx/MemberTables.h"

#include "platform/ulx/Keyword.h"

namespace tessara::ulx {
namespace {

QString ScriptTypeName(const TTypeDesc& type) {
    using enum TTypeDesc::Kind;
    switch (type.kind) {
    case Void:
        return {};
    case Integer:
    case Boolean:
    case Enumeration:
        return KeywordText(TKeyword::Integer);
    case Float:
        return KeywordText(TKeyword::Float);
    case String:
        return KeywordText(TKeyword::String);
    case Variant:
        return KeywordText(TKeyword::Void);
    case Dispatch:
        return KeywordText(TKeyword::OleObject);
    case Unknown:
        return KeywordText(TKeyword::Object);
    default:
        return TypeName(*type.interface);
    }
}

TSignature Describe(const TMember& member) {
    TSignature signature{.Name = member.name, .TypeName = ScriptTypeName(member.result)};
    for (const tessara::TParameter& parameter : member.parameters)
        signature.Parameters.push_back({parameter.name, ScriptTypeName(parameter.type)});
    if (member.kind == InvokeKind::Put) {
        signature.TypeName = signature.Parameters.back().TypeName;
        signature.Parameters.pop_back();
    }
    return signature;
}

} // namespace

std::vector<TSignature> DescribeMembers(const TInterfaceInfo& table) {
    std::vector<TSignature> members;
    for (const TMember& member : table.Members()) {
        if (member.kind != InvokeKind::Put || !table.Find(member.id, InvokeKind::Get))
            members.push_back(Describe(member));
    }
    return members;
}

} // namespace tessara::ulx
