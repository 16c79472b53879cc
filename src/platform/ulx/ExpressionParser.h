#pragma once

#include "platform/ulx/Resolver.h"
#include "platform/ulx/TokenStream.h"

namespace tessara::ulx {

/// Reads expressions and binds their names.
class TExpressionParser {
public:
    TExpressionParser(TTokenStream& tokens, TResolver& names) : m_tokens(tokens), m_names(names) {}

    TExpression ReadExpression();
    /// expr {"," expr}
    TExpressions ReadList();

    bool AtDesignator() const;
    TDesignator ReadDesignator();

    /// The declared type of the designator that was read last; null when it is not known.
    const TSymbol* LastType() const { return m_lastType; }

private:
    enum class TLevel : quint8;

    std::optional<TOperator> SkipOperator(TLevel level);
    TExpression ReadOperation(TLevel level);
    TExpression ReadOperand(TLevel level);
    TExpression ReadMembership(TExpression value);
    TExpression ReadFactor();
    TExpression ReadPrimary();

    // These answer the type of the value designated so far.
    const TSymbol* ReadRoot(TDesignator& designator);
    const TSymbol* ReadCall(TDesignator& designator, const TLexeme& name);
    const TSymbol* ReadOpenMember(TDesignator& designator, const QString& name);
    const TSymbol* ReadMemberAfterDot(TDesignator& designator, const TSymbol* owner);
    const TSymbol* ReadMember(TDesignator& designator, const QString& name, const TSymbol* owner);

    bool NamesResult(const TSymbol& function) const;
    bool AtArguments() const;
    TExpressions ReadArguments(const TSignature* callee);

    TTokenStream& m_tokens;
    TResolver& m_names;
    const TSymbol* m_lastType = nullptr;
};

} // namespace tessara::ulx
