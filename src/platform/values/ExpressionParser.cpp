#include "platform/values/ExpressionParser.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"

namespace tessara {

namespace {

using Kind = TExpressionLexer::Kind;
using Operation = TExpressionCode::Operation;

enum Precedence { Disjunction, Conjunction, Negation, Comparison, Sum, Product, Sign };

struct BinaryOperator {
    QStringView word;
    Precedence precedence;
    Operation operation;
};

constexpr BinaryOperator BinaryOperators[] = {
    {u"or", Disjunction, Operation::Or},
    {u"and", Conjunction, Operation::And},
    {u"=", Comparison, Operation::Equal},
    {u"<>", Comparison, Operation::NotEqual},
    {u"<", Comparison, Operation::Less},
    {u"<=", Comparison, Operation::LessOrEqual},
    {u">", Comparison, Operation::Greater},
    {u">=", Comparison, Operation::GreaterOrEqual},
    {u"+", Sum, Operation::Add},
    {u"-", Sum, Operation::Subtract},
    {u"*", Product, Operation::Multiply},
    {u"/", Product, Operation::Divide},
};

constexpr int MaxDepth = 500;

QString BadTokenProblem(QStringView token) {
    if (IsQuote(token.front()))
        return u"кавычка не закрыта"_s;
    if (token.size() > 1)
        return u"квадратная скобка не закрыта или вложена слишком глубоко"_s;
    return u"недопустимый символ \"%1\""_s.arg(token);
}

} // namespace

TExpressionCode TExpressionParser::Compile(QStringView source) {
    TExpressionParser parser(source);
    if (parser.m_token.kind != Kind::End)
        parser.ParseExpression(Disjunction);
    if (parser.m_token.kind != Kind::End)
        parser.Fail(parser.m_token.Is(u")") ? u"лишняя закрывающая скобка"_s
                                            : u"ожидается знак операции"_s);
    return std::move(parser.m_code);
}

TExpressionParser::TExpressionParser(QStringView source) : m_source(source), m_lexer(source) {
    Advance();
}

void TExpressionParser::ParseExpression(int minPrecedence) {
    if (++m_depth > MaxDepth)
        Fail(u"слишком глубокая вложенность"_s);
    ParseOperand();
    while (ParseOperator(minPrecedence)) {
    }
    --m_depth;
}

/// Takes the next operator with its right side, unless it binds more loosely than asked.
bool TExpressionParser::ParseOperator(int minPrecedence) {
    if (minPrecedence <= Comparison && Accept(u"is")) {
        ParseNullTest();
        return true;
    }
    for (const BinaryOperator& candidate : BinaryOperators) {
        if (candidate.precedence >= minPrecedence && Accept(candidate.word)) {
            ParseExpression(candidate.precedence + 1);
            Emit(candidate.operation);
            return true;
        }
    }
    return false;
}

void TExpressionParser::ParseNullTest() {
    const bool negated = Accept(u"not");
    if (!Accept(u"null"))
        Fail(u"ожидается null"_s);
    Emit(Operation::IsNull);
    if (negated)
        Emit(Operation::Not);
}

void TExpressionParser::ParseOperand() {
    if (Accept(u"not")) {
        ParseExpression(Negation);
        Emit(Operation::Not);
    } else if (Accept(u"-")) {
        ParseExpression(Sign);
        Emit(Operation::Negate);
    } else if (Accept(u"+")) {
        ParseExpression(Sign);
    } else if (Accept(u"(")) {
        ParseBrackets();
    } else if (m_token.kind == Kind::Name) {
        Emit(Operation::Name, NameIndex(m_token.text));
        Advance();
    } else {
        Emit(Operation::Constant, static_cast<int>(m_code.constants.size()));
        m_code.constants.push_back(ConstantValue());
        Advance();
    }
}

void TExpressionParser::ParseBrackets() {
    ParseExpression(Disjunction);
    if (!Accept(u")"))
        Fail(u"ожидается закрывающая скобка"_s);
}

TValRec TExpressionParser::ConstantValue() const {
    if (m_token.Is(u"null"))
        return {};
    if (m_token.Is(u"true") || m_token.Is(u"false"))
        return TValRec::FromBool(m_token.Is(u"true"));
    if (m_token.kind == Kind::Text) {
        qsizetype position = 0;
        return TValRec(ReadTextLiteral(m_token.text, position));
    }
    if (m_token.kind != Kind::Number)
        Fail(u"ожидается число, текст или имя"_s);
    const std::optional<double> number = TryStrToFloat(m_token.text);
    if (!number)
        Fail(u"число вне допустимого диапазона"_s);
    return TValRec(*number);
}

void TExpressionParser::Emit(Operation operation, int index) {
    m_code.steps.push_back({operation, index});
}

int TExpressionParser::NameIndex(QStringView name) {
    const QString key = name.toString().toCaseFolded();
    if (!m_nameIndexes.contains(key)) {
        m_nameIndexes.insert(key, static_cast<int>(m_code.names.size()));
        m_code.names.append(name.toString());
    }
    return m_nameIndexes.value(key);
}

void TExpressionParser::Advance() {
    m_token = m_lexer.Next();
    if (m_token.kind == Kind::Bad)
        Fail(BadTokenProblem(m_token.text));
}

bool TExpressionParser::Accept(QStringView word) {
    if (!m_token.Is(word))
        return false;
    Advance();
    return true;
}

void TExpressionParser::Fail(const QString& problem) const {
    throw ESyntaxError(m_source, m_token.position, problem);
}

} // namespace tessara
