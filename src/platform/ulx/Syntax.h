#pragma once

#include "platform/ulx/Symbol.h"

#include <variant>

/// The syntax tree. Runs of operators, members and `иначе если` are flat lists, so the tree is
/// only as deep as the text is nested, and the compiler limits that.
namespace tessara::ulx {

enum class TOperator : quint8 {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Add,
    Subtract,
    Multiply,
    Divide,
    Div,
    Mod,
    And,
    Or,
    Xor,
};

enum class TUnaryOperator : quint8 { Plus, Minus, Not, Abs };

struct TExpression;
using TExpressions = std::vector<TExpression>;

/// `.Name(Arguments)`. Without a name it is an index or the object's default member.
struct TSelector {
    QString Name;
    TExpressions Arguments;
};

/// A name, the arguments of its call or cast, and the members taken from its value.
struct TDesignator {
    /// Null when the first selector names a member of an object opened by `для`.
    const TSymbol* Root = nullptr;
    TExpressions Arguments;
    std::vector<TSelector> Selectors;
};

/// Operands joined from left to right; there is one operator fewer than operands.
struct TOperation {
    TExpressions Operands;
    std::vector<TOperator> Operators;
};

struct TUnaryOperation {
    TUnaryOperator Operator;
    std::unique_ptr<TExpression> Operand;
};

/// `Value in [Choices]`
struct TMembership {
    std::unique_ptr<TExpression> Value;
    TExpressions Choices;
};

struct TExpression {
    std::variant<Variant, TDesignator, TOperation, TUnaryOperation, TMembership> Node;
};

struct TStatement;
/// Blocks and empty statements leave no node: a body is just its statements.
using TStatements = std::vector<TStatement>;

/// The number of a statement in TProgram::Statements.
using TStatementId = int;

struct TAssignment {
    TDesignator Target;
    TExpression Value;
};

struct TBranch {
    TStatementId Id;
    TExpression Condition;
    TStatements Body;
};

struct TIfStatement {
    std::vector<TBranch> Branches;
    TStatements Otherwise;
};

struct TForLoop {
    const TSymbol* Counter;
    TExpression First;
    TExpression Last;
    int Step;
    TStatements Body;
};

struct TWhileLoop {
    TExpression Condition;
    TStatements Body;
};

struct TCaseArm {
    TExpressions Choices;
    TStatements Body;
};

struct TCaseStatement {
    TExpression Value;
    std::vector<TCaseArm> Arms;
    TStatements Otherwise;
};

struct TTryStatement {
    TStatements Body;
    /// `обязательно` rather than `неудача`.
    bool IsFinally;
    TStatements Handler;
};

struct TWithStatement {
    TExpression Object;
    TStatements Body;
};

struct TRaiseStatement {
    /// Nothing raises the last error again.
    std::optional<TExpression> Message;
};

/// How control leaves a statement; `break` and `выход` are statements of this type.
enum class TFlow : quint8 { Next, LeaveLoop, LeaveRoutine };

struct TStatement {
    TStatementId Id;
    std::variant<TAssignment, TDesignator, TIfStatement, TForLoop, TWhileLoop, TCaseStatement,
                 TTryStatement, TWithStatement, TRaiseStatement, TFlow>
        Node;
};

} // namespace tessara::ulx
