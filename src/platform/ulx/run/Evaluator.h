#pragma once

#include "platform/com/Dispatch.h"
#include "platform/ulx/run/Interpreter.h"

namespace tessara::ulx {

/// Works out the expressions of one frame, and stores values.
class TEvaluator {
public:
    TEvaluator(TInterpreter& interpreter, TFrame& frame)
        : m_interpreter(interpreter), m_frame(frame) {}

    Variant Evaluate(const TExpression& expression);
    Variant ValueOf(const TDesignator& designator);
    bool IsAmong(const Variant& value, const TExpressions& choices);

    void Assign(const TSymbol& variable, Variant value);
    void Assign(const TDesignator& target, Variant value);

private:
    Variant ValueOf(const Variant& literal) { return literal; }
    Variant ValueOf(const TOperation& operation);
    Variant ValueOf(const TUnaryOperation& operation);
    Variant ValueOf(const TMembership& membership);
    std::vector<Variant> ValuesOf(const TExpressions& expressions);

    Variant& SlotOf(const TSymbol& variable);
    /// The value of the designator with only its first `count` selectors.
    Variant Follow(const TDesignator& designator, size_t count);
    Variant RootValue(const TDesignator& designator);
    Variant CallHost(const TSymbol& symbol, std::vector<Variant> arguments);
    Variant OpenObjectWith(const QString& member) const;
    Variant Select(const Variant& owner, const TSelector& selector);
    /// One index for each dimension of the array: `a[i]`, `m[i, j]`.
    std::vector<int> ArrayIndexes(const TSelector& selector);

    TInterpreter& m_interpreter;
    TFrame& m_frame;
};

} // namespace tessara::ulx
