#pragma once

#include "cells/model/CellFont.h"
#include "platform/values/Expression.h"

#include <QSize>

#include <exception>
#include <memory>

namespace tessara::cells {

class TCell;

/// What a remembered result depends on, besides the contents of the open documents.
enum TDependency : quint8 {
    dpPosition = 1, ///< the page, or the current record of a cluster
    dpContext = 2,  ///< the cell that asked
    dpClock = 4,
};
Q_DECLARE_FLAGS(TDependencies, TDependency)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDependencies)

/// The outcome of one step of evaluating one cell; see Recall.
struct TRemembered {
    TRichText Result;
    std::exception_ptr Failure;
    quint64 ContentStamp = 0;
    quint64 PositionStamp = 0;
    const TCell* Context = nullptr;
    TDependencies Dependencies;
    int RunningAt = 0; ///< the depth at which the step is being computed now; 0 when it is not
};

/// An expression that is compiled again only when its text changes. Cells of the same text
/// share one compiled expression: a column of formulas compiles one.
class TCompiledText {
public:
    /// Raises ESyntaxError for a malformed text.
    const TExpression& For(const QString& text);

private:
    QString m_text;
    std::shared_ptr<const TExpression> m_expression;
};

/// The extent that a text was last found to have.
struct TMeasurement {
    TRichText Text;
    TCellFont Font;
    int LineLength = 0;
    QSize Extent;
};

struct TFormula {
    TRemembered Outcome;
    TCompiledText Code;
};

struct TCondition {
    TRemembered Outcome;
    TCompiledText If;
    TCompiledText Then;
    TCompiledText Else;
};

/// What has been computed for a cell. The parts that few cells need are made on first use.
struct TCellMemory {
    std::unique_ptr<TRemembered> StoredExpression;
    std::unique_ptr<TFormula> Formula;
    std::unique_ptr<TRemembered> Text;
    std::unique_ptr<TCondition> Condition;
    std::unique_ptr<TMeasurement> Measurement;
};

template <typename T>
T& Made(std::unique_ptr<T>& part) {
    if (!part)
        part = std::make_unique<T>();
    return *part;
}

} // namespace tessara::cells
