#include "cells/model/Evaluation.h"

#include "cells/model/Aggregates.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellValues.h"
#include "cells/model/LooseText.h"
#include "cells/model/OutputText.h"
#include "cells/model/Recall.h"
#include "platform/core/Convert.h"
#include "platform/core/Text.h"

namespace tessara::cells {

namespace {

const QString SelfName = u"SELF"_s;

TPathScope ScopeOf(TCell& cell) {
    return {cell.FindDocument(), &cell};
}

QString CounterValue(const TCell& cell) {
    const qint64 start = StrToIntLoose(cell.Data().Text, 0);
    if (const TCell* owner = cell.ClusterOwner())
        return QString::number(start + StrToIntLoose(StoredValue(cell), 0) + GetRecNo(*owner) + 1);
    const TCell* row = cell.Parent();
    return QString::number(start + (row && row->Parent() ? row->SiblingIndex() + 1 : 0));
}

TValRec ConditionOperand(TCell& cell, const QString& name) {
    TCell* operand = SameText(name, SelfName) ? &cell : FindCellByPath(name, ScopeOf(cell));
    if (!operand)
        return TValRec(0.0);
    const bool self = operand == &cell;
    if (operand->OutType() == otNone)
        return TValRec(self ? cell.Data().Text : OutputText(*operand, &cell).Text);
    return TValRec(StrToFloatOrZero(self ? cell.Data().Text : Value(*operand, &cell)));
}

QString EvaluateCondition(TCell& cell, TCondition& condition) {
    const QStringList parts = cell.Link().split(u';');
    const auto evaluate = [&](TCompiledText& code, int part) {
        const TExpression& expression = code.For(parts.value(part));
        return expression.Evaluate(
            [&](int index) { return ConditionOperand(cell, expression.Names()[index]); });
    };
    const TOwnContext ownContext;
    const bool holds = evaluate(condition.If, 0).ToNumber() == 1;
    return (holds ? evaluate(condition.Then, 1) : evaluate(condition.Else, 2)).ToText();
}

QString ConditionalValue(TCell& cell) {
    TCondition& condition = Made(cell.Memory().Condition);
    if (Reenters(condition.Outcome))
        return StoredValue(cell);
    const auto compute = [&] { return TRichText{EvaluateCondition(cell, condition), {}}; };
    return Recall(condition.Outcome, nullptr, compute).Text;
}

/// The value of a cell without regard to its formula and aggregate.
QString PlainValue(TCell& cell, TCell* context) {
    const QString raw = RawValue(cell);
    if (raw.isEmpty() || TryStrToFloat(raw))
        return raw;
    TRemembered& step = Made(cell.Memory().StoredExpression);
    if (Reenters(step))
        return raw;
    const auto compute = [&] {
        return TRichText{EvaluateText(RawValue(cell), {cell.FindDocument(), context}), {}};
    };
    return Recall(step, context, compute).Text;
}

TValRec FormulaOperand(const QString& name, const TPathScope& scope) {
    const QString text = GetVariable(name, scope).value_or(u"0"_s);
    const auto number = TryStrToFloat(text);
    return number ? TValRec(*number) : TValRec(text);
}

QString ApplyFormula(TCell& cell, const QString& ownValue, TCompiledText& code) {
    QString formula = cell.Formula().toUpper();
    formula.replace(cell.Name().isEmpty() ? SelfName : cell.Name(), ownValue, Qt::CaseInsensitive);
    const TExpression& expression = code.For(formula);
    const TPathScope scope = ScopeOf(cell);
    const TOwnContext ownContext;
    const auto operand = [&](int index) {
        return FormulaOperand(expression.Names()[index], scope);
    };
    return expression.Evaluate(operand).ToText();
}

QString Evaluate(TCell& cell, TCell* context, TCompiledText& code) {
    QString ownValue = cell.Aggregate() != agNone ? OwnAggregate(cell, context) : RawValue(cell);
    if (ownValue.isEmpty())
        ownValue = u"0"_s;
    return cell.Formula().isEmpty() ? ownValue : ApplyFormula(cell, ownValue, code);
}

} // namespace

QString StoredValue(const TCell& cell) {
    if (!cell.ClusterOwner())
        return cell.Data().Text;
    DependOn(dpPosition);
    return cell.Records.Cluster->GetValue();
}

QString RawValue(TCell& cell) {
    if (const TCell* owner = cell.ClusterOwner()) {
        const bool counts = cell.OutType() == otCounter && GetRecordCount(*owner) > 0;
        return counts ? CounterValue(cell) : StoredValue(cell);
    }
    switch (cell.OutType()) {
    case otPageIndex:
        DependOn(dpPosition);
        return QString::number(qint64{StrToIntDef(cell.Data().Text, 0)} + PageState().Number);
    case otPageCount:
        DependOn(dpPosition);
        return QString::number(PageState().Count);
    case otCounter:
        return CounterValue(cell);
    default:
        const bool conditional = cell.LinkKind() == lkCondition && !cell.Link().isEmpty();
        return conditional ? ConditionalValue(cell) : cell.Data().Text;
    }
}

QString Value(TCell& cell, TCell* context) {
    if (cell.Formula().isEmpty() && cell.Aggregate() == agNone)
        return PlainValue(cell, context);
    TFormula& formula = Made(cell.Memory().Formula);
    if (Reenters(formula.Outcome))
        return PlainValue(cell, context);
    const auto compute = [&] { return TRichText{Evaluate(cell, context, formula.Code), {}}; };
    return Recall(formula.Outcome, context, compute).Text;
}

void CheckFormula(const TCell& cell, const QString& formula) {
    // The cell's own name stands for its value, as computing it puts it there.
    QString text = formula.toUpper();
    text.replace(cell.Name().isEmpty() ? SelfName : cell.Name(), u"0"_s, Qt::CaseInsensitive);
    std::ignore = TExpression(text);
}

QString EvaluateText(const QString& text, const TPathScope& scope) {
    return ExpressionToStrEx(text, [&](const QString& name) {
        DependOn(dpContext);
        return GetVariable(name, scope);
    });
}

} // namespace tessara::cells
