#pragma once

#include "platform/com/Function.h"

/// Declares the member table of an interface, one line for each member:
///
///     const TInterfaceInfo& IField::Members() {
///         static const auto table = MemberTable<IField>({
///             Property(1, u"FieldName", &IField::FieldName),
///             Property(2, u"Value", &IField::Value, &IField::SetValue),
///             Property(3, u"Items", &IField::Item, &IField::SetItem, u"Index"),
///             Method(4, u"Find", &IField::Find, u"Text, out Index"),
///         });
///         return table;
///     }
///
/// Types come from the C++ signatures. A non-const reference is passed in and out, or only out
/// when its name says so; a trailing std::optional may be left out.
namespace tessara {

template <class Pointer>
concept MemberFunction = std::is_member_function_pointer_v<Pointer>;

template <MemberFunction Pointer>
TMemberRow Method(DispId id, const char16_t* name, Pointer function,
                  const char16_t* parameters = u"") {
    return {id, name, InvokeKind::Method, detail::Erase(function), {}, parameters};
}

template <MemberFunction Getter>
TMemberRow Property(DispId id, const char16_t* name, Getter getter, const char16_t* indexes = u"") {
    return {id, name, InvokeKind::Get, detail::Erase(getter), {}, indexes};
}

template <MemberFunction Getter, MemberFunction Setter>
TMemberRow Property(DispId id, const char16_t* name, Getter getter, Setter setter,
                    const char16_t* indexes = u"") {
    return {id, name, InvokeKind::Get, detail::Erase(getter), detail::Erase(setter), indexes};
}

template <MemberFunction Setter>
TMemberRow WriteOnlyProperty(DispId id, const char16_t* name, Setter setter,
                             const char16_t* indexes = u"") {
    return {id, name, InvokeKind::Put, detail::Erase(setter), {}, indexes};
}

/// The members of the parent interface are inherited, so their numbers are taken.
template <class I>
TInterfaceInfo MemberTable(std::initializer_list<TMemberRow> rows) {
    if constexpr (requires { I::ParentInterface::Members(); })
        return {typeid(I), I::Iid, &I::ParentInterface::Members(), rows};
    else
        return {typeid(I), I::Iid, nullptr, rows};
}

} // namespace tessara
