#include "platform/ulx/ExpressionParser.h"

#include <limits>

namespace tessara::ulx {

enum class TExpressionParser::TLevel : quint8 { Comparison, Sum, Term };

namespace {

/// An operator is a sign or a keyword.
struct TWord {
    constexpr TWord(const char16_t* sign) : Sign(sign) {}
    constexpr TWord(TKeyword keyword) : Keyword(keyword) {}

    bool SkipIn(TTokenStream& tokens) const {
        return Sign.isEmpty() ? tokens.Skip(Keyword) : tokens.Skip(Sign);
    }

    QStringView Sign;
    TKeyword Keyword = TKeyword::None;
};

constexpr std::pair<TWord, TUnaryOperator> UnaryOperators[] = {
    {u"+", TUnaryOperator::Plus},
    {u"-", TUnaryOperator::Minus},
    {TKeyword::Not, TUnaryOperator::Not},
    {TKeyword::Abs, TUnaryOperator::Abs},
};

Variant NumberValue(const TLexeme& number) {
    bool fits = false;
    Variant value;
    if (number.Kind == TLexemeKind::Float) {
        value = number.Text.toDouble(&fits);
    } else {
        const bool hex = number.Text.startsWith(u'$');
        const qint64 whole = number.Text.sliced(hex ? 1 : 0).toLongLong(&fits, hex ? 16 : 10);
        value = whole <= std::numeric_limits<int>::max() ? Variant(int(whole)) : Variant(whole);
    }
    if (!fits)
        throw ECompileError(u"Число вне допустимых пределов"_s, number);
    return value;
}

} // namespace

TExpression TExpressionParser::ReadExpression() {
    TExpression value = ReadOperation(TLevel::Comparison);
    return m_tokens.Skip(TKeyword::In) ? ReadMembership(std::move(value)) : std::move(value);
}

TExpressions TExpressionParser::ReadList() {
    TExpressions list;
    do {
        list.push_back(ReadExpression());
    } while (m_tokens.Skip(u","));
    return list;
}

std::optional<TOperator> TExpressionParser::SkipOperator(TLevel level) {
    using enum TLevel;
    static constexpr struct {
        TLevel Level;
        TWord Word;
        TOperator Operator;
    } operators[] = {
        {Comparison, u"=", TOperator::Equal},
        {Comparison, u"<>", TOperator::NotEqual},
        {Comparison, u"<", TOperator::Less},
        {Comparison, u"<=", TOperator::LessOrEqual},
        {Comparison, u">", TOperator::Greater},
        {Comparison, u">=", TOperator::GreaterOrEqual},
        {Sum, u"+", TOperator::Add},
        {Sum, u"-", TOperator::Subtract},
        {Sum, TKeyword::Or, TOperator::Or},
        {Sum, TKeyword::Xor, TOperator::Xor},
        {Term, u"*", TOperator::Multiply},
        {Term, u"/", TOperator::Divide},
        {Term, TKeyword::Div, TOperator::Div},
        {Term, TKeyword::Mod, TOperator::Mod},
        {Term, TKeyword::And, TOperator::And},
    };
    for (const auto& row : operators) {
        if (row.Level == level && row.Word.SkipIn(m_tokens))
            return row.Operator;
    }
    return std::nullopt;
}

TExpression TExpressionParser::ReadOperation(TLevel level) {
    TExpression first = ReadOperand(level);
    std::optional<TOperator> next = SkipOperator(level);
    if (!next)
        return first;
    TOperation operation;
    operation.Operands.push_back(std::move(first));
    while (next) {
        operation.Operators.push_back(*next);
        operation.Operands.push_back(ReadOperand(level));
        next = level == TLevel::Comparison ? std::nullopt : SkipOperator(level);
    }
    return {std::move(operation)};
}

TExpression TExpressionParser::ReadOperand(TLevel level) {
    if (level == TLevel::Term)
        return ReadFactor();
    return ReadOperation(level == TLevel::Comparison ? TLevel::Sum : TLevel::Term);
}

TExpression TExpressionParser::ReadMembership(TExpression value) {
    const TResolver::TNesting nesting(m_names, m_tokens.Current());
    m_tokens.Expect(u"[");
    TMembership membership{std::make_unique<TExpression>(std::move(value)), ReadList()};
    m_tokens.Expect(u"]");
    return {std::move(membership)};
}

TExpression TExpressionParser::ReadFactor() {
    const TResolver::TNesting nesting(m_names, m_tokens.Current());
    for (const auto& [word, unary] : UnaryOperators) {
        if (word.SkipIn(m_tokens))
            return {TUnaryOperation{unary, std::make_unique<TExpression>(ReadFactor())}};
    }
    return ReadPrimary();
}

TExpression TExpressionParser::ReadPrimary() {
    if (m_tokens.At(TLexemeKind::Integer) || m_tokens.At(TLexemeKind::Float))
        return {NumberValue(m_tokens.Take())};
    if (m_tokens.At(TLexemeKind::String))
        return {Variant(m_tokens.Take().Text)};
    if (AtDesignator())
        return {ReadDesignator()};
    if (!m_tokens.Skip(u"("))
        m_tokens.FailExpecting(u"выражение"_s);
    TExpression inner = ReadExpression();
    m_tokens.Expect(u")");
    return inner;
}

bool TExpressionParser::AtDesignator() const {
    return m_tokens.At(TLexemeKind::Identifier) || m_tokens.At(TKeyword::Result);
}

TDesignator TExpressionParser::ReadDesignator() {
    TDesignator designator;
    const TSymbol* type = ReadRoot(designator);
    while (m_tokens.At(u".") || AtArguments()) {
        type = m_tokens.Skip(u".") ? ReadMemberAfterDot(designator, type)
                                   : ReadMember(designator, {}, nullptr);
    }
    m_lastType = type;
    return designator;
}

const TSymbol* TExpressionParser::ReadRoot(TDesignator& designator) {
    const TLexeme name = m_tokens.Take();
    const TSymbol*& root = designator.Root;
    root = name.Keyword == TKeyword::Result ? &m_names.Position.Routine->Result
                                            : m_names.Resolve(name);
    if (!root)
        return ReadOpenMember(designator, name.Text);
    if (root->Kind == TSymbolKind::Function && NamesResult(*root))
        root = &root->Routine->Result;
    m_names.MarkUsed(*root);
    if (root->IsFunction() || root->Kind == TSymbolKind::Type)
        return ReadCall(designator, name);
    return m_names.FindType(root->TypeName);
}

const TSymbol* TExpressionParser::ReadCall(TDesignator& designator, const TLexeme& name) {
    const TSymbol& callee = *designator.Root;
    const bool isCast = callee.Kind == TSymbolKind::Type;
    const size_t needed = isCast ? 1 : callee.Parameters.size();
    if (m_tokens.At(u"("))
        designator.Arguments = ReadArguments(&callee);
    if (designator.Arguments.size() != needed) {
        const QString text = u"Неверное число параметров \"%1\": нужно %2, передано %3"_s;
        throw ECompileError(text.arg(name.Text).arg(needed).arg(designator.Arguments.size()), name);
    }
    return isCast ? &callee : m_names.FindType(callee.TypeName);
}

const TSymbol* TExpressionParser::ReadOpenMember(TDesignator& designator, const QString& name) {
    const auto& open = m_names.Position.OpenObjects;
    const auto owner = std::find_if(open.rbegin(), open.rend(), [&](const TSymbol* type) {
        return type && type->FindMember(name);
    });
    return ReadMember(designator, name, owner == open.rend() ? nullptr : *owner);
}

const TSymbol* TExpressionParser::ReadMemberAfterDot(TDesignator& designator,
                                                     const TSymbol* owner) {
    const bool named = m_tokens.At(TLexemeKind::Identifier) || m_tokens.At(TLexemeKind::Keyword);
    const QString name = named ? m_tokens.Take().Text : QString();
    m_names.Position.AtMember = m_tokens.AtEnd();
    m_names.Position.MemberOwner = m_tokens.AtEnd() ? owner : nullptr;
    if (!named)
        m_tokens.FailExpecting(u"имя свойства или метода"_s);
    return ReadMember(designator, name, owner);
}

const TSymbol* TExpressionParser::ReadMember(TDesignator& designator, const QString& name,
                                             const TSymbol* owner) {
    const TSignature* member = owner ? owner->FindMember(name) : nullptr;
    designator.Selectors.push_back({name, AtArguments() ? ReadArguments(member) : TExpressions()});
    return member ? m_names.FindType(member->TypeName) : nullptr;
}

/// Inside a function its name is the result, unless it can only be a call.
bool TExpressionParser::NamesResult(const TSymbol& function) const {
    if (m_names.IsMain(function.Routine))
        return true;
    if (function.Routine != m_names.Position.Routine || m_tokens.At(u"("))
        return false;
    return m_tokens.At(u":=") || m_tokens.At(u".") || !function.Parameters.empty();
}

bool TExpressionParser::AtArguments() const {
    return m_tokens.At(u"(") || m_tokens.At(u"[");
}

TExpressions TExpressionParser::ReadArguments(const TSignature* callee) {
    const bool round = m_tokens.Take().Text == u"(";
    std::vector<TOpenCall>& calls = m_names.Position.Calls;
    calls.push_back({callee});
    TExpressions arguments;
    if (!round || !m_tokens.At(u")")) {
        do {
            calls.back().ArgumentIndex = int(arguments.size());
            arguments.push_back(ReadExpression());
        } while (m_tokens.Skip(u","));
    }
    m_tokens.Expect(round ? u")" : u"]");
    calls.pop_back();
    return arguments;
}

} // namespace tessara::ulx
