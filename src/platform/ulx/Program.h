#pragma once

#include "platform/ulx/Library.h"
#include "platform/ulx/Syntax.h"

namespace tessara::ulx {

struct TConstantValue {
    const TSymbol* Constant;
    TExpression Value;
};

/// A function, or the main program, whose variables are the global ones. Lines count from 0.
struct TRoutine {
    /// Empty for a program without a header.
    QString Name;
    TPlace Place;
    /// The lines of the `начало` and `конец` of its body.
    int BodyLine = 0;
    int EndLine = 0;

    TScope Scope;
    /// Slot 0.
    TSymbol Result;
    std::vector<const TSymbol*> Parameters;
    /// Its parameters and variables in the order of their declaration.
    std::vector<const TSymbol*> Variables;
    /// Worked out on entry.
    std::vector<TConstantValue> Constants;
    int SlotCount = 1;
    TStatements Body;
};

/// A compiled script with all that it includes; after an error, as much as was compiled.
struct TProgram {
    TLibrary Library;
    /// The script itself, then the included modules.
    std::list<TModule> Modules;
    TRoutine Main;
    /// The functions of all modules, in the order of their declaration.
    std::list<TRoutine> Functions;
    /// Where each statement starts, which is where a run can be stopped; indexed by TStatementId.
    std::vector<TPlace> Statements;
    /// The names of the host's value families that the script uses, and its unknown names.
    TScope Externals;
    /// Every use of a host value or of an unknown name, in order and as written.
    QStringList ExternalUses;

    const TModule& MainModule() const { return Modules.front(); }
    /// What `name` means inside `routine`: a local, a global, a name of the host or a type.
    const TSymbol* Find(const QString& name, const TRoutine& routine) const;
    /// The function whose text holds a line of `module`; the main program for any other line.
    const TRoutine& RoutineAt(const TModule& module, int line) const;
};

} // namespace tessara::ulx
