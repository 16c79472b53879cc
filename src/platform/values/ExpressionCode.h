#pragma once

#include "platform/values/ValRec.h"

#include <QStringList>

#include <vector>

namespace tessara {

/// A compiled expression: steps in postfix order, so that evaluation needs no recursion.
struct TExpressionCode {
    enum class Operation {
        Constant,
        Name,
        Negate,
        Not,
        IsNull,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        And,
        Or,
    };

    struct Step {
        Operation operation;
        int index = 0; ///< Into `constants` or `names`.
    };

    std::vector<Step> steps;
    std::vector<TValRec> constants;
    QStringList names;
};

} // namespace tessara
