#include "platform/workbook/Formula.h"

#include "platform/core/Text.h"
#include "platform/workbook/FormulaParser.h"
#include "platform/workbook/FunctionList.h"
#include "platform/workbook/Functions.h"

namespace tessara::workbook {

namespace {

bool CanEvaluate(const TFormulaToken& token) {
    if (token.operandClass == OperandClass::Array)
        return false;
    if (const Operator* op = token.As<Operator>())
        return *op < Operator::Intersection || IsUnary(*op);
    const TCall* call = token.As<TCall>();
    return !call || FindEvaluator(call->function);
}

bool IsKnownCall(const TCall& call) {
    const TFunctionInfo* function = FindFunction(call.function);
    return function && function->Accepts(call.argCount);
}

QString ConstantText(const TCellValue& value) {
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? u"TRUE"_s : u"FALSE"_s;
    const QString* text = std::get_if<QString>(&value);
    return text ? QuotedStr(*text, u'"') : ValueText(value);
}

QString OperatorText(Operator op, const QStringList& operands) {
    const QString symbol = OperatorSymbol(op).toString();
    if (op == Operator::Brackets)
        return u'(' + operands[0] + u')';
    if (op == Operator::Percent)
        return operands[0] + symbol;
    return IsUnary(op) ? symbol + operands[0] : operands.join(symbol);
}

QString CallText(const TCall& call, QStringList args) {
    const QString name = call.function == TCall::ByName
                             ? args.takeFirst().remove(u"_xlfn."_s)
                             : FindFunction(call.function)->name.toString();
    return name + u'(' + args.join(u';') + u')';
}

QString TokenText(const TFormulaToken& token, const QStringList& operands) {
    if (const TCellValue* value = token.As<TCellValue>())
        return ConstantText(*value);
    if (const TReference* reference = token.As<TReference>())
        return reference->Text();
    if (const TName* name = token.As<TName>())
        return name->text;
    const Operator* op = token.As<Operator>();
    return op ? OperatorText(*op, operands) : CallText(*token.As<TCall>(), operands);
}

} // namespace

TFormula::TFormula(TFormulaTokens tokens, bool isVolatile)
    : m_tokens(std::move(tokens)), m_isVolatile(isVolatile),
      m_isEvaluated(std::ranges::all_of(m_tokens, CanEvaluate)) {}

TFormula TFormula::Parse(QStringView text) {
    TFormula formula(TFormulaParser::Parse(text), false);
    formula.m_isVolatile = !formula.m_isEvaluated; // Its result is for the next program to find.
    return formula;
}

std::optional<TFormula> TFormula::FromTokens(TFormulaTokens tokens, bool isVolatile) {
    int depth = 0;
    for (const TFormulaToken& token : tokens) {
        const TCall* call = token.As<TCall>();
        if (token.OperandCount() > depth || (call && !IsKnownCall(*call)))
            return std::nullopt;
        depth += 1 - token.OperandCount();
    }
    return depth == 1 ? std::optional(TFormula(std::move(tokens), isVolatile)) : std::nullopt;
}

QString TFormula::Text() const {
    QStringList stack;
    for (const TFormulaToken& token : m_tokens) {
        const QString text = TokenText(token, stack.last(token.OperandCount()));
        stack.resize(stack.size() - token.OperandCount());
        stack.append(text);
    }
    return stack.first();
}

TFormula TFormula::Rewritten(const ReferenceEdit& edit) const {
    TFormula formula = *this;
    for (TFormulaToken& token : formula.m_tokens) {
        if (TReference* reference = std::get_if<TReference>(&token.item);
            reference && !edit(*reference))
            token.item = TCellValue(CellError::Ref);
    }
    return formula;
}

TFormula TFormula::Copied(int rows, int cols) const {
    return Rewritten([&](TReference& reference) { return reference.Translate(rows, cols); });
}

} // namespace tessara::workbook
