#pragma once

#include "platform/ulx/ExpressionParser.h"

namespace tessara::ulx {

/// Reads the statements of one module and numbers them in `places`.
class TStatementParser {
public:
    TStatementParser(TTokenStream& tokens, TResolver& names, const TModule& module,
                     std::vector<TPlace>& places);

    /// stmt {";" stmt}, up to the word that closes the sequence.
    TStatements ReadSequence();

private:
    using TNode = decltype(TStatement::Node);

    bool AtSequenceEnd() const;
    TStatementId NumberStatement();
    void ReadSequence(TStatements& into);
    void ReadStatement(TStatements& into);
    TStatements ReadBody();
    TStatements ReadLoopBody();

    TNode ReadNode(TStatementId id);
    TNode ReadAssignmentOrCall();
    TIfStatement ReadIf(TStatementId id);
    TForLoop ReadFor();
    TWhileLoop ReadWhile();
    TCaseStatement ReadCase();
    TTryStatement ReadTry();
    TWithStatement ReadWith();
    TRaiseStatement ReadRaise();
    TFlow ReadJump();

    TTokenStream& m_tokens;
    TResolver& m_names;
    TExpressionParser m_expressions;
    const TModule& m_module;
    std::vector<TPlace>& m_places;
    int m_loopDepth = 0;
};

} // namespace tessara::ulx
