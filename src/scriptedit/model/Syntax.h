#pragma once

#include <QString>

#include <bitset>

namespace tessara::scriptedit {

/// A set of the characters of the Windows-1251 code page. A character outside the code page is
/// in no set.
class TCharSet {
public:
    TCharSet() = default;
    /// Every character of `chars`.
    explicit TCharSet(QStringView chars);

    bool Contains(QChar c) const {
        const int code = CodeOf(c);
        return code >= 0 && m_bits.test(code);
    }
    void Add(QChar c);
    void AddRange(QChar first, QChar last);
    TCharSet& operator|=(const TCharSet& other) {
        m_bits |= other.m_bits;
        return *this;
    }
    friend TCharSet operator|(TCharSet a, const TCharSet& b) { return a |= b; }
    bool operator==(const TCharSet&) const = default;

    /// The byte of `c` in Windows-1251; -1 when the code page lacks it.
    static int CodeOf(QChar c);

private:
    std::bitset<256> m_bits;
};

enum TCommentType : quint8 {
    ctDoubleSlash = 1,   ///< "//" to the end of the line
    ctDoubleMinus = 2,   ///< "--" to the end of the line
    ctSlashDollar = 4,   ///< "/$" to the end of the line
    ctSlashMultiply = 8, ///< "/*" to "*/", over lines
};
using TCommentTypes = quint8;
inline constexpr TCommentTypes DefaultCommentTypes =
    ctDoubleSlash | ctSlashDollar | ctSlashMultiply;

enum TBracketKind : quint8 { bkRound = 1, bkSquare = 2, bkCurly = 4 };
using TBracketKinds = quint8;
inline constexpr TBracketKinds DefaultBracketKinds = bkRound | bkSquare;

/// What the lexer, the word moves and the bracket matcher take from the editor's settings.
struct TSyntax {
    TSyntax() { Rebuild(); }

    TCharSet IdentStartChars = DefaultIdentStartChars();
    TCharSet IdentChars = DefaultIdentChars();
    TCommentTypes CommentTypes = DefaultCommentTypes;
    TBracketKinds HighlightBrackets = DefaultBracketKinds;

    // Derived from the above by Rebuild.
    TCharSet OperatorChars;
    TCharSet BracketChars;
    TCharSet SplitterChars;
    TCharSet ExprStopChars;
    TCharSet NumberStartChars;
    TCharSet SpecialStartChars;
    TCharSet WordDelimiters;

    void Rebuild();
    bool HasComment(TCommentType type) const { return (CommentTypes & type) != 0; }

    /// Latin and Cyrillic letters, "_", "Ё" and "ё".
    static TCharSet DefaultIdentStartChars();
    /// The same and the digits.
    static TCharSet DefaultIdentChars();
};

} // namespace tessara::scriptedit
