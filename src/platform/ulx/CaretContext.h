#pragma once

#include "platform/ulx/Resolver.h"

namespace tessara::ulx {

/// What the compiler knows at the end of the text before the caret: the source of completion
/// lists and parameter hints. Items are prompts, such as "Сумма(Знач: Дробное): Дробное".
class TCaretContext {
public:
    TCaretContext(std::shared_ptr<const TProgram> program, TParsePosition position, bool compiled);

    /// Whether the text was a whole program.
    bool Compiled() const { return m_compiled; }
    const TProgram& Program() const { return *m_program; }
    /// The function in which the text ends, or the main program.
    const TRoutine& Routine() const { return *m_position.Routine; }

    /// Whether the text ends at a member name or at the "." before one.
    bool AtMember() const { return m_position.AtMember; }
    /// At a member, those of its object. Elsewhere, those of the objects opened by `для`,
    /// innermost first.
    QStringList MemberPrompts() const;
    /// The script's functions, then the host's; not the built-in ones, see StandardPrompts().
    QStringList FunctionPrompts() const;
    /// The local names, then the global variables and constants.
    QStringList VariablePrompts() const;
    /// The host's values and constants.
    QStringList HostNames() const;
    /// The built-in and the declared types, sorted.
    QStringList TypeNames() const;
    /// The names of the included modules.
    QStringList ModuleNames() const;
    /// At a member MemberPrompts(), elsewhere everything that may start an expression.
    QStringList Completions() const;

    /// The innermost call that is still open; null outside calls and for an unknown member.
    const TSignature* Callee() const;
    /// Its parameter list, or an empty text.
    QString ParameterHint() const;
    /// The member that the text ends in, or the symbol `word`; null when nothing is known of it.
    const TSignature* FindSignature(const QString& word) const;

private:
    std::shared_ptr<const TProgram> m_program;
    TParsePosition m_position;
    bool m_compiled;
};

} // namespace tessara::ulx
