#pragma once

#include "platform/com/VariantTraits.h"

#include <bit>

/// Joins typed member functions and lists of variants, in both directions. Templates are
/// instantiated for each signature, not for each member, which keeps big tables quick to compile.
namespace tessara::detail {

template <class Parameter>
concept ByReference =
    std::is_lvalue_reference_v<Parameter> && !std::is_const_v<std::remove_reference_t<Parameter>>;

/// Holds an argument during a call, and stores a by-reference one back afterwards.
template <class Parameter>
class TArgument {
public:
    using Value = std::remove_cvref_t<Parameter>;
    static constexpr TTypeDesc Type{TVariantTraits<Value>::Type.kind,
                                    TVariantTraits<Value>::Type.interface, ByReference<Parameter>,
                                    TVariantTraits<Value>::Type.optional};

    explicit TArgument(Variant& slot) : m_slot(slot), m_value(FromVariant<Value>(slot)) {}
    ~TArgument() {
        if constexpr (ByReference<Parameter>)
            m_slot = ToVariant(m_value);
    }
    Value& Get() { return m_value; }

    static void Update([[maybe_unused]] Parameter& target, [[maybe_unused]] const Variant& slot) {
        if constexpr (ByReference<Parameter>)
            target = FromVariant<Value>(slot);
    }

private:
    Variant& m_slot;
    Value m_value;
};

template <class Pointer, class I, class R, class Indexes, class... Parameters>
struct TBinding;

template <class Pointer, class I, class R, size_t... indexes, class... Parameters>
struct TBinding<Pointer, I, R, std::index_sequence<indexes...>, Parameters...> {
    static_assert(!std::derived_from<I, TRefCounted>, "a table lists members of interfaces");
    static_assert(I::Iid != I::ParentInterface::Iid, "an interface needs an Iid of its own");
    using Result = std::remove_cvref_t<R>;

    static Variant Call(void* self, const TFunctionBits& bits, [[maybe_unused]] Variant* slots) {
        const auto function = std::bit_cast<Pointer>(bits);
        I* object = static_cast<I*>(self);
        if constexpr (std::is_void_v<R>) {
            (object->*function)(TArgument<Parameters>(slots[indexes]).Get()...);
            return {};
        } else {
            return ToVariant((object->*function)(TArgument<Parameters>(slots[indexes]).Get()...));
        }
    }

    /// The other direction: `send` takes the arguments as variants and answers the result.
    template <class Send>
    static Result Forward(const Send& send, Parameters... arguments) {
        std::array<Variant, sizeof...(Parameters)> slots{ToVariant(arguments)...};
        const Variant result = send(std::span<Variant>(slots));
        (TArgument<Parameters>::Update(arguments, slots[indexes]), ...);
        return FromVariant<Result>(result);
    }

    static constexpr TTypeDesc Types[] = {TArgument<Parameters>::Type..., {}};
    static constexpr TSignature Signature{
        I::Iid, TVariantTraits<Result>::Type, {Types, sizeof...(Parameters)}, &Call};
};

template <class Pointer>
struct TBindingOf;

template <class I, class R, class... P>
struct TBindingOf<R (I::*)(P...)>
    : TBinding<R (I::*)(P...), I, R, std::index_sequence_for<P...>, P...> {};

template <class I, class R, class... P>
struct TBindingOf<R (I::*)(P...) const>
    : TBinding<R (I::*)(P...) const, I, R, std::index_sequence_for<P...>, P...> {};

template <class Pointer>
TFunction Erase(Pointer function) {
    return {&TBindingOf<Pointer>::Signature, std::bit_cast<TFunctionBits>(function)};
}

} // namespace tessara::detail
