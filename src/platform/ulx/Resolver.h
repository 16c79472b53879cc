#pragma once

#include "platform/ulx/CompilerHooks.h"
#include "platform/ulx/Program.h"

#include <QSet>

namespace tessara::ulx {

/// A call whose closing bracket has not been read yet.
struct TOpenCall {
    /// Null for a member that no table describes.
    const TSignature* Callee = nullptr;
    int ArgumentIndex = 0;
};

/// What surrounds the text being parsed; after an error, what surrounds the place of the error.
struct TParsePosition {
    const TRoutine* Routine = nullptr;
    /// Outermost first.
    std::vector<TOpenCall> Calls;
    /// The types of the objects opened by `для`, outermost first; null where unknown.
    std::vector<const TSymbol*> OpenObjects;
    /// The text ends at a member name or at the "." before one.
    bool AtMember = false;
    /// The type of that member's object, when it is known.
    const TSymbol* MemberOwner = nullptr;
};

/// Gives the parsers the meaning of names, and keeps what they share across modules.
class TResolver {
public:
    /// Symbols for unknown names and for those of value families are made in `externals`.
    TResolver(const TProgram& program, TScope& externals, const TCompilerHooks& hooks);

    TParsePosition Position;
    QStringList ExternalUses;

    /// Null for a name that is left to the open objects; raises when there are none.
    const TSymbol* Resolve(const TLexeme& name);
    TValueType ResolveType(const TLexeme& name) const;
    /// The declared type of that name, for its members; null for any other.
    const TSymbol* FindType(const QString& name) const;

    void MarkUsed(const TSymbol& symbol) { m_used.insert(&symbol); }
    bool IsUsed(const TSymbol& symbol) const { return m_used.contains(&symbol); }
    bool IsMain(const TRoutine* routine) const { return routine == &m_program.Main; }

    /// Counts one level of nesting while it lives; raises beyond the limit.
    class TNesting {
    public:
        TNesting(TResolver& resolver, const TLexeme& where);
        TNesting(const TNesting&) = delete;
        ~TNesting() { --m_depth; }

    private:
        int& m_depth;
    };

private:
    const TSymbol* FindDeclared(const QString& name);
    bool Accepts(const TLexeme& unknown) const;

    const TProgram& m_program;
    TScope& m_externals;
    const TCompilerHooks& m_hooks;
    QSet<const TSymbol*> m_used;
    int m_depth = 0;
};

} // namespace tessara::ulx
