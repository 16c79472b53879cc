#pragma once

#include "platform/workbook/CellValue.h"
#include "platform/workbook/Reference.h"

#include <vector>

namespace tessara::workbook {

/// The values are the codes in files.
enum class Operator : quint8 {
    Add = 0x03,
    Subtract,
    Multiply,
    Divide,
    Power,
    Join,
    Less,
    LessOrEqual,
    Equal,
    GreaterOrEqual,
    Greater,
    NotEqual,
    Intersection,
    Union,
    Span,
    Plus,
    Minus,
    Percent,
    Brackets,
};

constexpr bool IsUnary(Operator op) {
    return op >= Operator::Plus;
}

/// How the operator is written; empty for brackets.
QStringView OperatorSymbol(Operator op);

/// What a spreadsheet program is to take of an operand. We only pass it from file to file.
enum class OperandClass : quint8 { Reference = 0x20, Value = 0x40, Array = 0x60 };

struct TName {
    enum class Kind {
        Range,
        Function, ///< Of a function newer than the file format.
        AddInFunction,
    };

    QString text;
    Kind kind = Kind::Range;
};

struct TCall {
    /// The function whose name is its first argument.
    static constexpr quint16 ByName = 255;

    quint16 function = 0;
    int argCount = 0;
};

struct TFormulaToken {
    /// An empty value is an argument left out.
    std::variant<TCellValue, TReference, TName, Operator, TCall> item;
    OperandClass operandClass = OperandClass::Value;

    template <class T>
    const T* As() const {
        return std::get_if<T>(&item);
    }

    /// How many operands it takes from the stack.
    int OperandCount() const;
};

/// In postfix order.
using TFormulaTokens = std::vector<TFormulaToken>;

} // namespace tessara::workbook
