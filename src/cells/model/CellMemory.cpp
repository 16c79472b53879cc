#include "cells/model/CellMemory.h"

#include <QHash>

namespace tessara::cells {

namespace {

/// Enough for the formulas of a large document; one of ever other texts starts afresh now and
/// then.
constexpr qsizetype SharedCapacity = 4096;

std::shared_ptr<const TExpression> Compiled(const QString& text) {
    thread_local QHash<QString, std::shared_ptr<const TExpression>> compiled;
    auto found = compiled.constFind(text);
    if (found != compiled.constEnd())
        return *found;
    auto expression = std::make_shared<const TExpression>(text);
    if (compiled.size() >= SharedCapacity)
        compiled.clear();
    compiled.insert(text, expression);
    return expression;
}

} // namespace

const TExpression& TCompiledText::For(const QString& text) {
    if (!m_expression || text != m_text) {
        m_expression = Compiled(text);
        m_text = text;
    }
    return *m_expression;
}

} // namespace tessara::cells
