#include "platform/data/HostFields.h"

#include "platform/data/DataSet.h"
#include "platform/values/EditMask.h"

namespace tessara {

TClsField::TClsField(QObject* owner) : TIntegerField(owner) {
    SetAlignment(TFieldAlignment::Left);
}

QString TClsField::CellToText(const TCell& cell, bool display) const {
    if (EditMask().isEmpty() || (display && !DisplayFormat().isEmpty()))
        return TIntegerField::CellToText(cell, display);
    return FormatClassifierCode(EditMask(), std::get<qint64>(cell));
}

Variant TClsField::ParseText(const QString& text) const {
    if (EditMask().isEmpty())
        return TIntegerField::ParseText(text);
    const bool isBlank = std::ranges::none_of(text, [](QChar c) { return c.isLetterOrNumber(); });
    return isBlank ? Variant() : ParseClassifierCode(EditMask(), text);
}

void TExpressionField::SetExpression(const QString& expression) {
    m_expression = TRecordFilter(expression);
    SetFieldKind(expression.isEmpty() ? TFieldKind::Data : TFieldKind::Calculated);
    LayoutChanged();
}

Variant TExpressionField::Calculate() const {
    const TValRec value = m_expression.Evaluate(DataSet()->Fields());
    const std::optional<double> number = value.ToNumber();
    return value.IsNull() || !number ? Variant() : *number;
}

} // namespace tessara
