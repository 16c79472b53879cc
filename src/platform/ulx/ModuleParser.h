#pragma once

#include "platform/ulx/Header.h"
#include "platform/ulx/Resolver.h"

namespace tessara::ulx {

/// Reads the declarations of one module, and of the modules that it includes, into a program.
class TModuleParser {
public:
    TModuleParser(TProgram& program, const TModule& module, TResolver& names,
                  const TCompilerHooks& hooks);

    /// A script with a body, or a library on its own.
    void ReadProgram();

private:
    void ReadLibrary();
    void ReadPreamble();
    void ReadInclude();
    std::optional<TModule> FindModule(const TLexeme& directive) const;
    void ReadDeclarations();
    bool ReadSection(TRoutine& routine);
    void ReadVariables(TRoutine& routine);
    void ReadConstants(TRoutine& routine);
    void ReadFunction();
    TLexeme ReadRoutineHeader(TRoutine& routine);
    void ReadBody(TRoutine& routine);
    void ReadProgramEnd();

    TPlace PlaceOf(const TLexeme& lexeme) const;
    TSymbol& Declare(TRoutine& routine, TSymbolKind kind, const TLexeme& name) const;
    const TSymbol& DeclareVariable(TRoutine& routine, TSymbolKind kind, const TTypedName& name);

    /// Reports those of the variables declared since the first `from` that nothing has used.
    void ReportUnusedVariables(size_t from);
    void Report(TCompileMessageKind kind, const QString& text, const TLexeme& where) const;

    TProgram& m_program;
    const TModule& m_module;
    TResolver& m_names;
    const TCompilerHooks& m_hooks;
    TTokenStream m_tokens;
    std::vector<std::pair<const TSymbol*, TLexeme>> m_variables;
};

} // namespace tessara::ulx
