#pragma once

#include "platform/com/VariantTraits.h"
#include "platform/com/rtti/ClassInfo.h"
#include "platform/core/StringList.h"

#include <QPointer>

/// Declares the lines of a class table:
///
///     const TClassInfo FieldClass{Binding<TField>(), u"TField", u"TComponent", {
///         Published(u"FieldName", &TField::FieldName, &TField::SetFieldName),
///         Published(u"Size", &TField::Size, &TField::SetSize).Range(0, 8192).Default(20),
///         Published(u"Alignment", &TField::Align, &TField::SetAlign).Enum(AlignmentType),
///         Published(u"Required", &TField::Required),               // a data member
///         Published<TField>(u"Wide", [](TField& field) { return field.Size() > 80; }),
///         Published(u"OnChange", &TField::OnChange).Type(u"TFieldNotifyEvent"),
///     }};
///
/// The kind follows from the getter's type: a number, Boolean, enumeration, QFlags, QChar, QString
/// or Variant; QStringList or a TSafeStringList reference; a pointer or a reference to a QObject;
/// an Event. A getter alone is read-only unless it is a data member.
namespace tessara {

namespace detail {

template <class Owner, class Getter>
struct TOwnerOf {
    using Type = Owner;
};
template <class T, class Owner>
struct TOwnerOf<void, T Owner::*> {
    using Type = Owner;
};

template <class Owner, class Getter>
using OwnerType = typename TOwnerOf<Owner, Getter>::Type;

template <class T>
concept FlagSet = requires {
    typename T::enum_type;
};
template <class T>
concept EventType = requires(T event) {
    event.target_type();
};
template <class T>
concept ObjectType = std::derived_from<std::remove_pointer_t<T>, QObject>;
template <class T>
concept Ordinal = (std::is_integral_v<T> && sizeof(T) <= sizeof(int)) || std::is_enum_v<T> ||
                  std::same_as<T, QChar> || FlagSet<T>;

template <class T>
void DescribeValue(TPropInfo& info) {
    if constexpr (std::same_as<T, bool>) {
        std::move(info).Enum(BooleanType);
    } else if constexpr (std::same_as<T, QChar>) {
        info.kind = PropKind::Char;
        std::move(info).Range(0, 0xFFFF);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(int)) {
        std::move(info).Range(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    } else if constexpr (!Ordinal<T>) {
        info.kind = std::same_as<T, double>    ? PropKind::Float
                    : std::same_as<T, qint64>  ? PropKind::Int64
                    : std::same_as<T, QString> ? PropKind::String
                                               : PropKind::Variant;
    }
}

template <class T>
Variant ToPropValue(const T& value) {
    if constexpr (std::same_as<T, QChar>)
        return static_cast<int>(value.unicode());
    else if constexpr (Ordinal<T>)
        return static_cast<int>(value);
    else
        return ToVariant(value);
}

template <class T>
T FromPropValue(const Variant& value) {
    if constexpr (FlagSet<T>)
        return T::fromInt(value.ToInt());
    else if constexpr (Ordinal<T>)
        return static_cast<T>(value.ToInt());
    else
        return FromVariant<T>(value);
}

/// `get` and `set` take a QObject; `set` is nullptr for a read-only property.
template <class T, class Get, class Set>
void BindValue(TPropInfo& info, Get get, [[maybe_unused]] Set set) {
    DescribeValue<T>(info);
    info.get = [get](QObject& owner) { return ToPropValue<T>(get(owner)); };
    if constexpr (!std::is_null_pointer_v<Set>)
        info.set = [set](QObject& owner, const Variant& to) { set(owner, FromPropValue<T>(to)); };
}

template <class T, class Get, class Set>
void BindObject(TPropInfo& info, Get get, [[maybe_unused]] Set set) {
    using Object = std::remove_pointer_t<T>;
    info.kind = PropKind::Class;
    info.typeName = TypeName(typeid(Object));
    if constexpr (std::is_pointer_v<T>)
        info.getObject = get;
    else
        info.getObject = [get](QObject& owner) { return &get(owner); };
    if constexpr (!std::is_null_pointer_v<Set>) {
        info.setObject = [set](QObject& owner, QObject* object) {
            auto* typed = dynamic_cast<Object*>(object);
            if (object && !typed)
                throw EInvalidCast();
            set(owner, typed);
        };
    }
}

template <class T, class Get, class Set>
void BindEvent(TPropInfo& info, Get get, Set set) {
    info.kind = PropKind::Method;
    info.typeName = u"TNotifyEvent"_s;
    info.get = [get](QObject& owner) { return static_cast<bool>(get(owner)); };
    info.setHandler = [set](QObject& owner, const std::any& handler) {
        if (const T* typed = std::any_cast<T>(&handler))
            set(owner, *typed);
    };
}

void BindLines(TPropInfo& info, std::function<QStringList(QObject&)> get,
               std::function<void(QObject&, const QStringList&)> set);
void BindStringList(TPropInfo& info, std::function<TSafeStringList&(QObject&)> get);

template <class Owner, class Getter, class Set>
TPropInfo MakeProperty(const char16_t* name, Getter getter, [[maybe_unused]] Set set) {
    using T = std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>>;
    const auto get = [getter](QObject& owner) -> decltype(auto) {
        return std::invoke(getter, static_cast<Owner&>(owner));
    };
    TPropInfo info{QString::fromUtf16(name)};
    if constexpr (std::same_as<T, QStringList>)
        BindLines(info, get, set);
    else if constexpr (std::same_as<T, TSafeStringList>)
        BindStringList(info, get);
    else if constexpr (ObjectType<T>)
        BindObject<T>(info, get, set);
    else if constexpr (EventType<T>)
        BindEvent<T>(info, get, set);
    else
        BindValue<T>(info, get, set);
    return info;
}

} // namespace detail

/// Name `Owner` only when the getter is no member of it.
template <class Owner = void, class Getter, class Setter>
TPropInfo Published(const char16_t* name, Getter getter, Setter setter) {
    using Class = detail::OwnerType<Owner, Getter>;
    return detail::MakeProperty<Class>(name, getter, [setter](QObject& owner, const auto& value) {
        std::invoke(setter, static_cast<Class&>(owner), value);
    });
}

template <class Owner = void, class Getter>
TPropInfo Published(const char16_t* name, Getter getter) {
    using Class = detail::OwnerType<Owner, Getter>;
    using T = std::remove_cvref_t<std::invoke_result_t<Getter, Class&>>;
    if constexpr (std::is_member_object_pointer_v<Getter> && std::is_copy_assignable_v<T>)
        return Published<Class>(name, getter,
                                [getter](Class& owner, const T& value) { owner.*getter = value; });
    else
        return detail::MakeProperty<Class>(name, getter, nullptr);
}

template <class Owner, class... Parameters>
TPublishedMethod PublishedMethod(const char16_t* name, void (Owner::*method)(Parameters...)) {
    const auto bind = [method](QObject& object) -> std::any {
        return Event<Parameters...>([method, owner = QPointer(&object)](Parameters... arguments) {
            if (owner)
                (static_cast<Owner&>(*owner).*method)(arguments...);
        });
    };
    return {QString::fromUtf16(name), bind};
}

} // namespace tessara
