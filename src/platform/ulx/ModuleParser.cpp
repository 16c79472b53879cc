#include "platform/ulx/ModuleParser.h"

#include "platform/ulx/StatementParser.h"

#include <algorithm>

namespace tessara::ulx {
namespace {

void PrepareResult(TRoutine& routine) {
    routine.Result.Name = KeywordText(TKeyword::Result);
    routine.Result.Kind = TSymbolKind::Variable;
    routine.Result.Routine = &routine;
}

bool MustHaveResult(const TRoutine& function) {
    const QString& type = function.Result.TypeName;
    return !type.isEmpty() && FindKeyword(type) != TKeyword::Void;
}

} // namespace

TModuleParser::TModuleParser(TProgram& program, const TModule& module, TResolver& names,
                             const TCompilerHooks& hooks)
    : m_program(program), m_module(module), m_names(names), m_hooks(hooks), m_tokens(module.Text) {}

void TModuleParser::ReadProgram() {
    TRoutine& main = m_program.Main;
    main.Place.Module = &m_module;
    PrepareResult(main);
    ReadPreamble();
    if (m_tokens.At(TLexemeKind::Identifier))
        ReadRoutineHeader(main);
    ReadDeclarations();
    if (m_tokens.AtEnd() && main.Name.isEmpty())
        return;
    ReadBody(main);
    ReadProgramEnd();
    ReportUnusedVariables(0);
}

void TModuleParser::ReadLibrary() {
    ReadPreamble();
    ReadDeclarations();
    if (!m_tokens.AtEnd())
        m_tokens.FailExpecting(u"описание переменных, констант или функции"_s);
}

void TModuleParser::ReadPreamble() {
    if (m_tokens.Skip(TKeyword::Language)) {
        if (!m_tokens.Skip(TKeyword::Russ) && !m_tokens.Skip(TKeyword::Eng))
            m_tokens.FailExpecting(u"\"russ\" или \"eng\""_s);
        m_tokens.Expect(u";");
    }
    while (m_tokens.Skip(TKeyword::Include))
        ReadInclude();
}

void TModuleParser::ReadInclude() {
    if (!m_tokens.At(TLexemeKind::String))
        m_tokens.FailExpecting(u"имя модуля в кавычках"_s);
    const TLexeme directive = m_tokens.Take();
    m_tokens.Expect(u";");
    const TResolver::TNesting nesting(m_names, directive);
    std::optional<TModule> found = FindModule(directive);
    if (!found)
        throw ECompileError(u"Модуль \"%1\" не найден"_s.arg(directive.Text), directive);
    const auto isSame = [&](const TModule& module) { return SameText(module.Name, found->Name); };
    if (std::ranges::any_of(m_program.Modules, isSame))
        return;
    const TModule& module = m_program.Modules.emplace_back(std::move(*found));
    try {
        TModuleParser(m_program, module, m_names, m_hooks).ReadLibrary();
    } catch (const ECompileError& error) {
        const QString inner = ErrorAtLine(error.Lexeme().Line, error.Message());
        throw ECompileError(u"Ошибка в модуле \"%1\". %2"_s.arg(directive.Text, inner), directive);
    }
}

std::optional<TModule> TModuleParser::FindModule(const TLexeme& directive) const {
    try {
        return m_hooks.OnInclude ? m_hooks.OnInclude(directive, m_module) : std::nullopt;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        throw ECompileError(error.Message(), directive);
    }
}

void TModuleParser::ReadDeclarations() {
    for (;;) {
        const bool isPublic = m_tokens.Skip(TKeyword::Public);
        if (m_tokens.Skip(TKeyword::Function))
            ReadFunction();
        else if (!isPublic && m_tokens.Skip(TKeyword::Include))
            ReadInclude();
        else if (ReadSection(m_program.Main))
            continue;
        else if (isPublic)
            m_tokens.FailExpecting(u"описание переменных, констант или функции"_s);
        else
            return;
    }
}

bool TModuleParser::ReadSection(TRoutine& routine) {
    if (m_tokens.Skip(TKeyword::Var))
        ReadVariables(routine);
    else if (m_tokens.Skip(TKeyword::Const))
        ReadConstants(routine);
    else
        return false;
    return true;
}

void TModuleParser::ReadVariables(TRoutine& routine) {
    while (m_tokens.At(TLexemeKind::Identifier)) {
        for (const TTypedName& each : ReadGroup(m_tokens)) {
            const TSymbol& variable = DeclareVariable(routine, TSymbolKind::Variable, each);
            m_variables.emplace_back(&variable, each.Name);
        }
        m_tokens.Expect(u";");
    }
}

void TModuleParser::ReadConstants(TRoutine& routine) {
    while (m_tokens.At(TLexemeKind::Identifier)) {
        const TLexeme name = m_tokens.Take();
        m_tokens.Expect(u"=");
        TExpression value = TExpressionParser(m_tokens, m_names).ReadExpression();
        m_tokens.Expect(u";");
        TSymbol& constant = Declare(routine, TSymbolKind::Constant, name);
        constant.Slot = routine.SlotCount++;
        routine.Constants.push_back({&constant, std::move(value)});
    }
}

void TModuleParser::ReadFunction() {
    TRoutine& function = m_program.Functions.emplace_back();
    PrepareResult(function);
    m_names.Position.Routine = &function;
    const size_t outerVariables = m_variables.size();
    const TLexeme name = ReadRoutineHeader(function);
    do {
        m_tokens.Skip(TKeyword::Public);
    } while (ReadSection(function));
    ReadBody(function);
    m_tokens.Expect(u";");
    m_names.Position.Routine = &m_program.Main;
    ReportUnusedVariables(outerVariables);
    if (MustHaveResult(function) && !m_names.IsUsed(function.Result))
        Report(cmdWarning, u"Результат функции \"%1\" не задан"_s.arg(name.Text), name);
}

TLexeme TModuleParser::ReadRoutineHeader(TRoutine& routine) {
    const THeader header = ReadHeader(m_tokens);
    routine.Name = header.Name.Text;
    routine.Place = PlaceOf(header.Name);
    TSymbol& symbol = Declare(m_program.Main, TSymbolKind::Function, header.Name);
    static_cast<TSignature&>(symbol) = header.Signature();
    symbol.Routine = &routine;
    for (const TTypedName& each : header.Parameters)
        routine.Parameters.push_back(&DeclareVariable(routine, TSymbolKind::Parameter, each));
    routine.Result.Place = routine.Place;
    routine.Result.TypeName = symbol.TypeName;
    if (header.Type)
        routine.Result.ValueType = m_names.ResolveType(*header.Type);
    m_tokens.Expect(u";");
    return header.Name;
}

void TModuleParser::ReadBody(TRoutine& routine) {
    routine.BodyLine = m_tokens.Expect(TKeyword::Begin).Line;
    routine.Body =
        TStatementParser(m_tokens, m_names, m_module, m_program.Statements).ReadSequence();
    routine.EndLine = m_tokens.Expect(TKeyword::End).Line;
}

void TModuleParser::ReadProgramEnd() {
    if (!m_tokens.Skip(u";"))
        m_tokens.Expect(u".");
    if (!m_tokens.AtEnd())
        Report(cmdWarning, u"Текст после конца программы не выполняется"_s, m_tokens.Current());
}

TPlace TModuleParser::PlaceOf(const TLexeme& lexeme) const {
    return {&m_module, lexeme.Line, lexeme.Index};
}

TSymbol& TModuleParser::Declare(TRoutine& routine, TSymbolKind kind, const TLexeme& name) const {
    if (routine.Scope.Find(name.Text))
        throw ECompileError(u"Имя \"%1\" уже описано"_s.arg(name.Text), name);
    TSymbol& symbol = routine.Scope.Add({{.Name = name.Text}, kind});
    symbol.Place = PlaceOf(name);
    symbol.Routine = &routine;
    return symbol;
}

const TSymbol& TModuleParser::DeclareVariable(TRoutine& routine, TSymbolKind kind,
                                              const TTypedName& name) {
    TSymbol& variable = Declare(routine, kind, name.Name);
    variable.TypeName = name.Type.Text;
    variable.ValueType = m_names.ResolveType(name.Type);
    variable.Slot = routine.SlotCount++;
    routine.Variables.push_back(&variable);
    return variable;
}

void TModuleParser::ReportUnusedVariables(size_t from) {
    for (size_t i = from; i < m_variables.size(); ++i) {
        const auto& [variable, name] = m_variables[i];
        if (!m_names.IsUsed(*variable))
            Report(cmdHint, u"Переменная \"%1\" описана, но не используется"_s.arg(name.Text),
                   name);
    }
    m_variables.resize(from);
}

/// Messages point into the compiled text, so an included module gets none.
void TModuleParser::Report(TCompileMessageKind kind, const QString& text,
                           const TLexeme& where) const {
    if (&m_module == &m_program.MainModule())
        Fire(m_hooks.OnCompileMessage, kind, text, where);
}

} // namespace tessara::ulx
