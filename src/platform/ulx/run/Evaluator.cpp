#include "platform/ulx/run/Evaluator.h"

#include "platform/ulx/StandardLibrary.h"
#include "platform/ulx/run/Operators.h"

#include <algorithm>

namespace tessara::ulx {
namespace {

Ref<IDispatch> DispatchOf(const Variant& value) {
    return value.IsObject() ? As<IDispatch>(value.ToObject()) : nullptr;
}

Variant Invoke(const Variant& owner, const QString& member, InvokeKind kind,
               std::vector<Variant>& arguments) {
    const Ref<IDispatch> object = DispatchOf(owner);
    if (object) {
        const DispId id = member.isEmpty() ? DispIdValue : RequireMember(*object, member);
        return object->Invoke(id, kind, arguments);
    }
    const QString what = member.isEmpty() ? u"элементу"_s : u'"' + member + u'"';
    const bool isNil = !owner.HasValue() || (owner.IsObject() && !owner.ToObject());
    const QString why = isNil ? u"объект не задан"_s : u"у значения нет свойств и методов"_s;
    throw Exception(u"Нельзя обратиться к %1: %2"_s.arg(what, why));
}

const TSymbol* PlainVariable(const TExpression& expression) {
    const auto* designator = std::get_if<TDesignator>(&expression.Node);
    const bool plain = designator && designator->Selectors.empty();
    return plain && designator->Root->IsVariable() ? designator->Root : nullptr;
}

bool IsIndexOf(const Variant& owner, const TSelector& selector) {
    return owner.IsArray() && selector.Name.isEmpty();
}

} // namespace

Variant TEvaluator::Evaluate(const TExpression& expression) {
    return std::visit([this](const auto& node) { return ValueOf(node); }, expression.Node);
}

Variant TEvaluator::ValueOf(const TDesignator& designator) {
    return Follow(designator, designator.Selectors.size());
}

bool TEvaluator::IsAmong(const Variant& value, const TExpressions& choices) {
    return std::ranges::any_of(
        choices, [&](const TExpression& choice) { return AreEqual(value, Evaluate(choice)); });
}

void TEvaluator::Assign(const TSymbol& variable, Variant value) {
    if (variable.Routine) {
        SlotOf(variable) = ConvertTo(variable.ValueType, std::move(value));
        return;
    }
    std::vector arguments{std::move(value)};
    Invoke(CallHost(variable, {}), {}, InvokeKind::Put, arguments);
}

void TEvaluator::Assign(const TDesignator& target, Variant value) {
    if (target.Selectors.empty())
        return Assign(*target.Root, std::move(value));
    const TSelector& last = target.Selectors.back();
    const bool ofVariable =
        target.Selectors.size() == 1 && target.Root && target.Root->IsVariable();
    if (ofVariable && IsIndexOf(SlotOf(*target.Root), last))
        return SlotOf(*target.Root).SetAt(ArrayIndexes(last), std::move(value));
    const Variant owner = Follow(target, target.Selectors.size() - 1);
    std::vector<Variant> arguments = ValuesOf(last.Arguments);
    arguments.push_back(std::move(value));
    Invoke(owner, last.Name, InvokeKind::Put, arguments);
}

Variant TEvaluator::ValueOf(const TOperation& operation) {
    Variant value = Evaluate(operation.Operands.front());
    for (size_t i = 0; i < operation.Operators.size(); ++i) {
        const TOperator op = operation.Operators[i];
        const bool decided =
            (op == TOperator::And && !value.ToBool()) || (op == TOperator::Or && value.ToBool());
        value = decided ? TruthValue(op == TOperator::Or)
                        : Apply(op, value, Evaluate(operation.Operands[i + 1]));
    }
    return value;
}

Variant TEvaluator::ValueOf(const TUnaryOperation& operation) {
    return Apply(operation.Operator, Evaluate(*operation.Operand));
}

Variant TEvaluator::ValueOf(const TMembership& membership) {
    return TruthValue(IsAmong(Evaluate(*membership.Value), membership.Choices));
}

std::vector<Variant> TEvaluator::ValuesOf(const TExpressions& expressions) {
    std::vector<Variant> values;
    for (const TExpression& expression : expressions)
        values.push_back(Evaluate(expression));
    return values;
}

Variant& TEvaluator::SlotOf(const TSymbol& variable) {
    TFrame& holder = variable.Routine == m_frame.Routine ? m_frame : m_interpreter.m_frames.front();
    return holder.Slots[variable.Slot];
}

Variant TEvaluator::Follow(const TDesignator& designator, size_t count) {
    Variant value = RootValue(designator);
    for (size_t i = 0; i < count; ++i)
        value = Select(value, designator.Selectors[i]);
    return value;
}

Variant TEvaluator::RootValue(const TDesignator& designator) {
    if (!designator.Root)
        return OpenObjectWith(designator.Selectors.front().Name);
    const TSymbol& root = *designator.Root;
    if (root.Kind == TSymbolKind::Function)
        return m_interpreter.Call(*root.Routine, ValuesOf(designator.Arguments));
    if (root.Kind == TSymbolKind::Type)
        return ConvertTo(TValueType::Object, Evaluate(designator.Arguments.front()));
    return root.Routine ? SlotOf(root) : CallHost(root, ValuesOf(designator.Arguments));
}

Variant TEvaluator::CallHost(const TSymbol& symbol, std::vector<Variant> arguments) {
    if (!symbol.Native)
        throw Exception(u"Имя \"%1\" недоступно при выполнении"_s.arg(symbol.Name));
    TCall call{std::move(arguments), m_frame.ArgumentCount};
    if (m_interpreter.m_lastError)
        call.LastError = m_interpreter.m_lastError->Message();
    return symbol.Native(call);
}

Variant TEvaluator::OpenObjectWith(const QString& member) const {
    const auto& open = m_frame.OpenObjects;
    const auto owner = std::find_if(open.rbegin(), open.rend(), [&](const Variant& value) {
        const Ref<IDispatch> object = DispatchOf(value);
        return object && object->FindMember(member);
    });
    // The innermost object then gives the error.
    return owner == open.rend() ? open.back() : *owner;
}

Variant TEvaluator::Select(const Variant& owner, const TSelector& selector) {
    if (IsIndexOf(owner, selector))
        return owner.At(ArrayIndexes(selector));
    const std::vector<Variant> passed = ValuesOf(selector.Arguments);
    std::vector<Variant> arguments = passed;
    Variant result = Invoke(owner, selector.Name, InvokeKind::MethodOrGet, arguments);
    for (size_t i = 0; i < passed.size(); ++i) {
        const TSymbol* variable = PlainVariable(selector.Arguments[i]);
        if (variable && arguments[i] != passed[i])
            Assign(*variable, std::move(arguments[i]));
    }
    return result;
}

std::vector<int> TEvaluator::ArrayIndexes(const TSelector& selector) {
    if (selector.Arguments.empty())
        throw Exception(u"Не задан индекс элемента массива"_s);
    std::vector<int> indexes;
    for (const TExpression& argument : selector.Arguments)
        indexes.push_back(Evaluate(argument).ToInt());
    return indexes;
}

} // namespace tessara::ulx
