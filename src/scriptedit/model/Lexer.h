#pragma once

#include "scriptedit/model/Syntax.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <vector>

/// The line lexer of the script editor: what carries from one line to the next, the tokens
/// that the painter colours, and the brackets that pair up.
namespace tessara::scriptedit {

/// Where a line starts: inside a string or a block comment, or in plain code.
struct TLexState {
    bool InDoubleQuote = false;
    bool InSingleQuote = false;
    bool InComment = false;

    bool IsCode() const { return !InDoubleQuote && !InSingleQuote && !InComment; }
    bool operator==(const TLexState&) const = default;
};

enum TTokenClass : quint8 {
    tcSplitter = 1,
    tcWord = 2,
    tcOther = 3,
    tcNumber = 4,
    tcString = 5,
    tcComment = 6,
    tcBracket = 7,
};

/// `Start` counts from 0.
struct TToken {
    int Start = 0;
    int Length = 0;
    TTokenClass Class = tcOther;

    bool operator==(const TToken&) const = default;
};

/// Advances `state` over the whole line.
void ScanLine(QStringView line, TLexState& state, const TSyntax& syntax);

/// Advances `state` over the first `count` characters of the line. Answers whether a line
/// comment of an enabled kind started among them.
bool ScanPrefix(QStringView line, int count, TLexState& state, const TSyntax& syntax);

/// Cuts a line into tokens, starting from `state`, which ends as the state at the line's end.
/// A bracket whose column (from 1) is `bracketA` or `bracketB` becomes a tcBracket token.
void Tokenize(QStringView line, TLexState& state, const TSyntax& syntax,
              std::vector<TToken>& tokens, int bracketA = -1, int bracketB = -1);

/// A bracket outside strings and comments: its position (column from 1, line) and itself.
struct TBracketEntry {
    QPoint Pos;
    QChar Char;
};
/// The brackets of a text in text order.
using TBracketIndex = std::vector<TBracketEntry>;

/// `lineAt` gives the text of each of `count` lines.
TBracketIndex IndexBrackets(int count, const std::function<QStringView(int)>& lineAt,
                            const TSyntax& syntax);

struct TBracketMatch {
    /// Whether the position holds an indexed bracket.
    bool OnBracket = false;
    /// The pair, earlier first; (-1, -1) both when the bracket has no partner.
    QPoint A{-1, -1};
    QPoint B{-1, -1};
};

/// The partner of the bracket at (column from 0, line), whose text is `lineText`.
TBracketMatch MatchBracket(const TBracketIndex& index, QStringView lineText, int column, int line,
                           const TSyntax& syntax);

} // namespace tessara::scriptedit
