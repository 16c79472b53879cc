#pragma once

#include <QString>

namespace tessara::ulx {

/// The reserved words of the language. Most have a Russian and an English spelling; both are
/// always accepted, in any letter case.
enum class TKeyword : quint8 {
    None,
    Begin,
    End,
    Var,
    Const,
    Function,
    Include,
    Public,
    Language,
    Russ,
    Eng,
    If,
    Then,
    Else,
    For,
    To,
    DownTo,
    Do,
    While,
    Case,
    Of,
    With,
    Try,
    Except,
    Finally,
    Raise,
    Halt,
    Break,
    Result,
    And,
    Or,
    Xor,
    Not,
    Div,
    Mod,
    Abs,
    In,
    Integer,
    Float,
    String,
    Void,
    OleObject,
    Object,
};

/// The keyword that `word` spells, or None.
TKeyword FindKeyword(const QString& word);

/// The main spelling of a keyword: the Russian one where there is one.
QString KeywordText(TKeyword keyword);

/// Whether the keyword names a built-in type.
constexpr bool IsTypeKeyword(TKeyword keyword) {
    return keyword >= TKeyword::Integer && keyword <= TKeyword::Object;
}

} // namespace tessara::ulx
