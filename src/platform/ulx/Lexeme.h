#pragma once

#include "platform/ulx/Keyword.h"

#include <QString>

namespace tessara::ulx {

enum class TLexemeKind : quint8 {
    EndOfText,
    Identifier,
    Keyword,
    Integer,
    Float,
    String,
    /// An operator or a punctuation mark.
    Sign,
    /// Text that is no lexeme, such as a string that is never closed.
    Invalid,
};

/// One word of a script and the place where it stands.
struct TLexeme {
    /// Offsets of the first character and of the one after the last, as editors count them:
    /// every line break is 2 characters long, however it is stored.
    int StartPos = 0;
    int EndPos = 0;
    /// Line index, from 0.
    int Line = 0;
    /// Index of the first character in the source string; the lexeme is EndPos - StartPos long.
    int Index = 0;
    TLexemeKind Kind = TLexemeKind::EndOfText;
    TKeyword Keyword = TKeyword::None;
    /// The text as written. A string holds its value instead, an invalid lexeme what is wrong.
    QString Text = {};

    int Length() const { return EndPos - StartPos; }

    bool operator==(const TLexeme&) const = default;
};

/// The severity of a compiler message, worst first.
enum TCompileMessageKind : quint8 { cmdError = 0, cmdWarning = 1, cmdHint = 2 };

} // namespace tessara::ulx
