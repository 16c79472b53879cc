#pragma once

#include "platform/com/TypeInfo.h"

namespace tessara {

/// How a C++ type travels as a Variant: `Type`, `From` and `To`. Specialise it to let members
/// take or return another type.
template <class T>
struct TVariantTraits;

template <class T>
T FromVariant(const Variant& value) {
    return TVariantTraits<T>::From(value);
}

template <class T>
Variant ToVariant(const T& value) {
    return TVariantTraits<T>::To(value);
}

/// A type that Variant holds as it is.
template <class T, TTypeDesc::Kind kind, T (Variant::*convert)() const>
struct TDirectTraits {
    static constexpr TTypeDesc Type{kind};
    static T From(const Variant& value) { return (value.*convert)(); }
    static Variant To(const T& value) { return value; }
};

template <>
struct TVariantTraits<bool> : TDirectTraits<bool, TTypeDesc::Kind::Boolean, &Variant::ToBool> {};
template <>
struct TVariantTraits<int> : TDirectTraits<int, TTypeDesc::Kind::Integer, &Variant::ToInt> {};
template <>
struct TVariantTraits<qint64> : TDirectTraits<qint64, TTypeDesc::Kind::Integer, &Variant::ToInt64> {
};
template <>
struct TVariantTraits<double> : TDirectTraits<double, TTypeDesc::Kind::Float, &Variant::ToDouble> {
};
template <>
struct TVariantTraits<QString>
    : TDirectTraits<QString, TTypeDesc::Kind::String, &Variant::ToString> {};
template <>
struct TVariantTraits<QByteArray>
    : TDirectTraits<QByteArray, TTypeDesc::Kind::Variant, &Variant::ToBytes> {};

template <>
struct TVariantTraits<void> {
    static constexpr TTypeDesc Type{};
    static void From(const Variant&) {}
};

template <>
struct TVariantTraits<Variant> {
    static constexpr TTypeDesc Type{TTypeDesc::Kind::Variant};
    static Variant From(const Variant& value) { return value; }
    static Variant To(const Variant& value) { return value; }
};

/// Colours and bit masks: the same 32 bits as a signed integer.
template <>
struct TVariantTraits<quint32> {
    static constexpr TTypeDesc Type{TTypeDesc::Kind::Integer};
    static quint32 From(const Variant& value) { return static_cast<quint32>(value.ToInt64()); }
    static Variant To(quint32 value) { return static_cast<int>(value); }
};

template <>
struct TVariantTraits<Guid> {
    static constexpr TTypeDesc Type{TTypeDesc::Kind::String};
    static Guid From(const Variant& value) {
        return Guid::FromString(value.ToString()).value_or(Guid());
    }
    static Variant To(const Guid& value) { return value.ToString(); }
};

/// Any number gets through: the member checks that it names an enumerator.
template <class T>
    requires std::is_enum_v<T>
struct TVariantTraits<T> {
    static constexpr TTypeDesc Type{TTypeDesc::Kind::Enumeration};
    static T From(const Variant& value) { return static_cast<T>(value.ToInt()); }
    static Variant To(T value) { return static_cast<int>(value); }
};

/// A trailing argument that may be left out.
template <class T>
struct TVariantTraits<std::optional<T>> {
    static constexpr TTypeDesc Type{.kind = TVariantTraits<T>::Type.kind,
                                    .interface = TVariantTraits<T>::Type.interface,
                                    .optional = true};
    static std::optional<T> From(const Variant& value) {
        return value.IsEmpty() ? std::nullopt : std::optional<T>(FromVariant<T>(value));
    }
    static Variant To(const std::optional<T>& value) {
        return value ? ToVariant(*value) : Variant();
    }
};

template <class I>
struct TVariantTraits<Ref<I>> {
    using Kind = TTypeDesc::Kind;
    static constexpr bool Scriptable = std::derived_from<I, IDispatch>;
    static constexpr TTypeDesc Type = std::same_as<I, IUnknown>    ? TTypeDesc{Kind::Unknown}
                                      : std::same_as<I, IDispatch> ? TTypeDesc{Kind::Dispatch}
                                      : Scriptable ? TTypeDesc{Kind::DispatchInterface, &typeid(I)}
                                                   : TTypeDesc{Kind::Interface, &typeid(I)};

    static Ref<I> From(const Variant& value) {
        const Ref<IUnknown> object = value.ToObject();
        return object ? Require<I>(object) : nullptr;
    }
    static Variant To(const Ref<I>& value) {
        return Scriptable ? Variant(value) : Variant::Unknown(value);
    }
};

} // namespace tessara
