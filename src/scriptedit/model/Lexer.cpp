#include "scriptedit/model/Lexer.h"

namespace tessara::scriptedit {

namespace {

bool StartsLineComment(QChar prev, QChar c, const TSyntax& syntax) {
    return (prev == u'/' && c == u'/' && syntax.HasComment(ctDoubleSlash)) ||
           (prev == u'/' && c == u'$' && syntax.HasComment(ctSlashDollar)) ||
           (prev == u'-' && c == u'-' && syntax.HasComment(ctDoubleMinus));
}

/// The scanner behind the stored line states, the code positions and the bracket index. The
/// guard keeps "/*/" from opening and closing a comment at once. `onCode` sees every character
/// that stands outside strings and comments. Answers whether a line comment started.
template <class OnCode>
bool Scan(QStringView line, int count, TLexState& state, const TSyntax& syntax, OnCode onCode) {
    QChar prev;
    int guard = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = line[i];
        const bool inString = state.InDoubleQuote || state.InSingleQuote;
        if (c == u'"') {
            if (!state.InSingleQuote && !state.InComment)
                state.InDoubleQuote = !state.InDoubleQuote;
        } else if (c == u'\'') {
            if (!state.InDoubleQuote && !state.InComment)
                state.InSingleQuote = !state.InSingleQuote;
        } else if (c == u'*' && prev == u'/' && syntax.HasComment(ctSlashMultiply) && guard == 0 &&
                   !inString && !state.InComment) {
            state.InComment = true;
            guard = 2;
        } else if (c == u'/' && prev == u'*' && guard == 0 && state.InComment && !inString) {
            state.InComment = false;
            guard = 2;
        } else if (!inString && !state.InComment) {
            if (StartsLineComment(prev, c, syntax))
                return true;
            onCode(i, c);
        }
        if (guard > 0)
            --guard;
        prev = c;
    }
    return false;
}

int RunWhile(QStringView line, int from, const std::function<bool(QChar)>& take) {
    int end = from;
    while (end < line.size() && take(line[end]))
        ++end;
    return end;
}

bool IsHexLetter(QChar c) {
    return (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

void ScanLine(QStringView line, TLexState& state, const TSyntax& syntax) {
    Scan(line, static_cast<int>(line.size()), state, syntax, [](int, QChar) {});
}

bool ScanPrefix(QStringView line, int count, TLexState& state, const TSyntax& syntax) {
    count = std::clamp(count, 0, static_cast<int>(line.size()));
    return Scan(line, count, state, syntax, [](int, QChar) {});
}

void Tokenize(QStringView line, TLexState& state, const TSyntax& syntax,
              std::vector<TToken>& tokens, int bracketA, int bracketB) {
    tokens.clear();
    const int n = static_cast<int>(line.size());
    const auto emit = [&](int start, int end, TTokenClass cls) {
        if (end > start)
            tokens.push_back({start, end - start, cls});
    };
    int i = 0;
    while (i < n) {
        const QChar c = line[i];
        if (state.InComment) {
            const int stars = RunWhile(line, i, [](QChar x) { return x != u'*'; });
            emit(i, stars, tcComment);
            const int after = RunWhile(line, stars, [](QChar x) { return x == u'*'; });
            emit(stars, after, tcComment);
            i = after;
            if (i < n && line[i] == u'/' && after > stars) {
                state.InComment = false;
                emit(i, i + 1, tcComment);
                ++i;
            }
            continue;
        }
        const bool inString = state.InDoubleQuote || state.InSingleQuote;
        if (!inString && i + 1 < n && StartsLineComment(c, line[i + 1], syntax)) {
            emit(i, n, tcComment);
            break;
        }
        if (inString) {
            const QChar quote = state.InDoubleQuote ? u'"' : u'\'';
            const int end = RunWhile(line, i, [quote](QChar x) { return x != quote; });
            emit(i, end, tcString);
            i = end;
            if (i < n) {
                state.InDoubleQuote = state.InSingleQuote = false;
                emit(i, i + 1, tcString);
                ++i;
            }
            continue;
        }
        const int column = i + 1;
        int end = i + 1;
        TTokenClass cls = tcOther;
        if ((column == bracketA || column == bracketB) && syntax.BracketChars.Contains(c)) {
            cls = tcBracket;
        } else if (syntax.SplitterChars.Contains(c)) {
            cls = tcSplitter;
        } else if (syntax.IdentStartChars.Contains(c)) {
            end = RunWhile(line, i, [&](QChar x) { return syntax.IdentChars.Contains(x); });
            cls = tcWord;
        } else if (syntax.NumberStartChars.Contains(c)) {
            end = RunWhile(line, i, [&](QChar x) {
                return syntax.NumberStartChars.Contains(x) || x == u'.' || IsHexLetter(x);
            });
            cls = tcNumber;
        } else if (c == u' ') {
            end = RunWhile(line, i, [](QChar x) { return x == u' '; });
        } else if (c == u'"' || c == u'\'') {
            (c == u'"' ? state.InDoubleQuote : state.InSingleQuote) = true;
            cls = tcString;
        } else if (c == u'#') {
            end = RunWhile(
                line, i, [&](QChar x) { return x == u'#' || syntax.NumberStartChars.Contains(x); });
            cls = tcString;
        } else if (c == u'/') {
            if (i + 1 < n && line[i + 1] == u'*' && syntax.HasComment(ctSlashMultiply)) {
                state.InComment = true;
                end = i + 2;
                cls = tcComment;
            } else {
                end = RunWhile(line, i, [&](QChar x) {
                    return x == u'/' || syntax.SplitterChars.Contains(x);
                });
                cls = tcSplitter;
            }
        } else {
            end = std::max(i + 1, RunWhile(line, i, [&](QChar x) {
                               return !syntax.SpecialStartChars.Contains(x) &&
                                      !syntax.IdentStartChars.Contains(x);
                           }));
        }
        emit(i, end, cls);
        i = end;
    }
}

TBracketIndex IndexBrackets(int count, const std::function<QStringView(int)>& lineAt,
                            const TSyntax& syntax) {
    TBracketIndex index;
    TLexState state;
    for (int line = 0; line < count; ++line) {
        const QStringView text = lineAt(line);
        Scan(text, static_cast<int>(text.size()), state, syntax, [&](int i, QChar c) {
            if (syntax.BracketChars.Contains(c))
                index.push_back({QPoint(i + 1, line), c});
        });
    }
    return index;
}

namespace {

/// +1 for an opening bracket, -1 for a closing one, 0 for another character; `kind` tells
/// the three pairs apart.
int BracketDirection(QChar c, int& kind) {
    static constexpr QStringView Opening = u"([{";
    static constexpr QStringView Closing = u")]}";
    if (const auto at = Opening.indexOf(c); at >= 0) {
        kind = static_cast<int>(at);
        return 1;
    }
    if (const auto at = Closing.indexOf(c); at >= 0) {
        kind = static_cast<int>(at);
        return -1;
    }
    return 0;
}

bool PointBefore(QPoint a, QPoint b) {
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}

} // namespace

TBracketMatch MatchBracket(const TBracketIndex& index, QStringView lineText, int column, int line,
                           const TSyntax& syntax) {
    TBracketMatch match;
    if (column < 0 || column >= lineText.size() || !syntax.BracketChars.Contains(lineText[column]))
        return match;
    const QPoint here(column + 1, line);
    const auto found = std::lower_bound(
        index.begin(), index.end(), here,
        [](const TBracketEntry& entry, QPoint point) { return PointBefore(entry.Pos, point); });
    if (found == index.end() || found->Pos != here)
        return match;
    match.OnBracket = true;
    int kind = 0;
    const int direction = BracketDirection(found->Char, kind);
    int depth = direction;
    auto at = found - index.begin();
    const auto count = static_cast<qsizetype>(index.size());
    while (depth != 0) {
        at += direction;
        if (at < 0 || at >= count)
            return match;
        int otherKind = 0;
        const int other = BracketDirection(index[at].Char, otherKind);
        if (otherKind == kind)
            depth += other;
    }
    const QPoint partner = index[at].Pos;
    match.A = direction > 0 ? here : partner;
    match.B = direction > 0 ? partner : here;
    return match;
}

} // namespace tessara::scriptedit
