#include "platform/ulx/StatementParser.h"

namespace tessara::ulx {
namespace {

bool IsAssignable(const TDesignator& target) {
    return !target.Selectors.empty() || target.Root->IsVariable() ||
           target.Root->Kind == TSymbolKind::HostValue || target.Root->Kind == TSymbolKind::Unknown;
}

} // namespace

TStatementParser::TStatementParser(TTokenStream& tokens, TResolver& names, const TModule& module,
                                   std::vector<TPlace>& places)
    : m_tokens(tokens), m_names(names), m_expressions(tokens, names), m_module(module),
      m_places(places) {}

TStatements TStatementParser::ReadSequence() {
    TStatements statements;
    ReadSequence(statements);
    return statements;
}

bool TStatementParser::AtSequenceEnd() const {
    return m_tokens.At(TKeyword::End) || m_tokens.At(TKeyword::Except) ||
           m_tokens.At(TKeyword::Finally) || m_tokens.At(TKeyword::Else) || m_tokens.AtEnd();
}

TStatementId TStatementParser::NumberStatement() {
    m_places.push_back({&m_module, m_tokens.Current().Line, m_tokens.Current().Index});
    return TStatementId(m_places.size() - 1);
}

void TStatementParser::ReadSequence(TStatements& into) {
    ReadStatement(into);
    while (!AtSequenceEnd()) {
        m_tokens.Expect(u";");
        ReadStatement(into);
    }
}

void TStatementParser::ReadStatement(TStatements& into) {
    const TResolver::TNesting nesting(m_names, m_tokens.Current());
    if (m_tokens.Skip(TKeyword::Begin)) {
        ReadSequence(into);
        m_tokens.Expect(TKeyword::End);
    } else if (!m_tokens.At(u";") && !AtSequenceEnd()) {
        const TStatementId id = NumberStatement();
        into.push_back({id, ReadNode(id)});
    }
}

TStatements TStatementParser::ReadBody() {
    TStatements body;
    ReadStatement(body);
    return body;
}

TStatements TStatementParser::ReadLoopBody() {
    m_tokens.Expect(TKeyword::Do);
    ++m_loopDepth;
    TStatements body = ReadBody();
    --m_loopDepth;
    return body;
}

TStatementParser::TNode TStatementParser::ReadNode(TStatementId id) {
    switch (m_tokens.Current().Keyword) {
    case TKeyword::If:
        return ReadIf(id);
    case TKeyword::For:
        return ReadFor();
    case TKeyword::While:
        return ReadWhile();
    case TKeyword::Case:
        return ReadCase();
    case TKeyword::Try:
        return ReadTry();
    case TKeyword::With:
        return ReadWith();
    case TKeyword::Raise:
        return ReadRaise();
    case TKeyword::Halt:
    case TKeyword::Break:
        return ReadJump();
    default:
        return ReadAssignmentOrCall();
    }
}

TStatementParser::TNode TStatementParser::ReadAssignmentOrCall() {
    if (!m_expressions.AtDesignator())
        m_tokens.FailExpecting(u"оператор"_s);
    const TLexeme name = m_tokens.Current();
    TDesignator target = m_expressions.ReadDesignator();
    if (m_tokens.At(u"="))
        m_tokens.FailExpecting(u"\":=\""_s);
    if (!m_tokens.Skip(u":="))
        return target;
    if (!IsAssignable(target))
        throw ECompileError(u"Нельзя присвоить значение \"%1\""_s.arg(name.Text), name);
    return TAssignment{std::move(target), m_expressions.ReadExpression()};
}

TIfStatement TStatementParser::ReadIf(TStatementId id) {
    TIfStatement statement;
    for (;; id = NumberStatement()) {
        m_tokens.Expect(TKeyword::If);
        TExpression condition = m_expressions.ReadExpression();
        m_tokens.Expect(TKeyword::Then);
        statement.Branches.push_back({id, std::move(condition), ReadBody()});
        if (!m_tokens.Skip(TKeyword::Else))
            return statement;
        if (!m_tokens.At(TKeyword::If))
            break;
    }
    statement.Otherwise = ReadBody();
    return statement;
}

TForLoop TStatementParser::ReadFor() {
    m_tokens.Expect(TKeyword::For);
    const TLexeme name = m_tokens.ExpectName();
    const TSymbol* counter = m_names.Resolve(name);
    if (!counter || !(counter->IsVariable() || counter->Kind == TSymbolKind::Unknown))
        throw ECompileError(u"Счетчиком цикла может быть только переменная"_s, name);
    m_tokens.Expect(u":=");
    TExpression first = m_expressions.ReadExpression();
    const bool backwards = m_tokens.Skip(TKeyword::DownTo);
    if (!backwards)
        m_tokens.Expect(TKeyword::To);
    return {counter, std::move(first), m_expressions.ReadExpression(), backwards ? -1 : 1,
            ReadLoopBody()};
}

TWhileLoop TStatementParser::ReadWhile() {
    m_tokens.Expect(TKeyword::While);
    return {m_expressions.ReadExpression(), ReadLoopBody()};
}

TCaseStatement TStatementParser::ReadCase() {
    m_tokens.Expect(TKeyword::Case);
    TCaseStatement statement{m_expressions.ReadExpression()};
    m_tokens.Expect(TKeyword::Of);
    while (!AtSequenceEnd()) {
        if (m_tokens.Skip(u";"))
            continue;
        TExpressions choices = m_expressions.ReadList();
        m_tokens.Expect(u":");
        statement.Arms.push_back({std::move(choices), ReadBody()});
        if (!AtSequenceEnd())
            m_tokens.Expect(u";");
    }
    if (m_tokens.Skip(TKeyword::Else))
        statement.Otherwise = ReadSequence();
    m_tokens.Expect(TKeyword::End);
    return statement;
}

TTryStatement TStatementParser::ReadTry() {
    m_tokens.Expect(TKeyword::Try);
    TTryStatement statement{ReadSequence(), m_tokens.Skip(TKeyword::Finally)};
    if (!statement.IsFinally && !m_tokens.Skip(TKeyword::Except))
        m_tokens.FailExpecting(u"\"неудача\" или \"обязательно\""_s);
    statement.Handler = ReadSequence();
    m_tokens.Expect(TKeyword::End);
    return statement;
}

TWithStatement TStatementParser::ReadWith() {
    m_tokens.Expect(TKeyword::With);
    TWithStatement statement{m_expressions.ReadExpression()};
    m_tokens.Expect(TKeyword::Do);
    auto& open = m_names.Position.OpenObjects;
    open.push_back(m_expressions.LastType());
    statement.Body = ReadBody();
    // A text that breaks off here still ends inside the statement.
    if (!m_tokens.AtEnd())
        open.pop_back();
    return statement;
}

TRaiseStatement TStatementParser::ReadRaise() {
    m_tokens.Expect(TKeyword::Raise);
    if (m_tokens.At(u";") || AtSequenceEnd())
        return {};
    return {m_expressions.ReadExpression()};
}

TFlow TStatementParser::ReadJump() {
    const TLexeme word = m_tokens.Take();
    if (word.Keyword == TKeyword::Halt)
        return TFlow::LeaveRoutine;
    if (m_loopDepth == 0)
        throw ECompileError(u"Оператор \"break\" допустим только внутри цикла"_s, word);
    return TFlow::LeaveLoop;
}

} // namespace tessara::ulx
