#include "framework/model/EditEvents.h"

#include "platform/com/Function.h"

namespace tessara {
namespace {

void RequireCount(std::span<Variant> arguments, size_t count) {
    if (arguments.size() != count)
        throw Exception(u"Неверное число параметров события"_s, HResult::BadParamCount);
}

template <class... Parameters>
Variant Deliver(const Event<Parameters...>& slot, std::span<Variant> arguments) {
    if (!slot)
        return {};
    RequireCount(arguments, sizeof...(Parameters));
    [&]<size_t... indexes>(std::index_sequence<indexes...>) {
        Fire(slot, detail::TArgument<Parameters>(arguments[indexes]).Get()...);
    }
    (std::index_sequence_for<Parameters...>());
    return {};
}

Variant Ask(const Event<TxProperty, int, Variant&>& slot, std::span<Variant> arguments) {
    if (!slot)
        return {};
    RequireCount(arguments, 2);
    Variant result = Variant::Null();
    Fire(slot, FromVariant<TxProperty>(arguments[0]), arguments[1].ToInt(), result);
    return result;
}

} // namespace

void* TEditEvents::QueryInterface(const Guid& iid) {
    void* own = TDispatchObject::QueryInterface(iid);
    return own ? own : static_cast<IDispatch*>(this);
}

Variant TEditEvents::Invoke(DispId id, InvokeKind, std::span<Variant> arguments) {
    switch (id) {
    case ZorEditorEvent::OnChangeCol:
        return Deliver(OnChangeCol, arguments);
    case ZorEditorEvent::OnInsertCol:
        return Deliver(OnInsertCol, arguments);
    case ZorEditorEvent::OnDeleteCol:
        return Deliver(OnDeleteCol, arguments);
    case ZorEditorEvent::AfterChangeCol:
        return Deliver(AfterChangeCol, arguments);
    case ZorEditorEvent::OnMoveCol:
        return Deliver(OnMoveCol, arguments);
    case ZorEditorEvent::OnHideColumn:
        return Deliver(OnHideColumn, arguments);
    case ZorEditorEvent::OnSetProperty:
        return Deliver(OnSetProperty, arguments);
    case ZorEditorEvent::OnGetProperty:
        return Ask(OnGetProperty, arguments);
    case ZorEditorEvent::OnParsingFormula:
        return Deliver(OnParsingFormula, arguments);
    case ZorEditorEvent::BeforeReadCLMTemplate:
        return Deliver(BeforeReadCLMTemplate, arguments);
    case ZorEditorEvent::OnModify:
        return Deliver(OnModify, arguments);
    default:
        return {};
    }
}

} // namespace tessara
