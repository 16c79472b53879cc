#include "platform/ulx/CaretContext.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace tessara::ulx {
namespace {

QStringList PromptsOf(const TScope& scope, bool functions) {
    QStringList prompts;
    for (const TSymbol& symbol : scope) {
        if (symbol.IsFunction() == functions)
            prompts << symbol.Prompt();
    }
    return prompts;
}

QStringList MembersOf(const TSymbol* type) {
    QStringList prompts;
    if (type) {
        for (const TSignature& member : type->Members)
            prompts << member.Prompt();
    }
    return prompts;
}

} // namespace

TCaretContext::TCaretContext(std::shared_ptr<const TProgram> program, TParsePosition position,
                             bool compiled)
    : m_program(std::move(program)), m_position(std::move(position)), m_compiled(compiled) {}

QStringList TCaretContext::MemberPrompts() const {
    if (AtMember())
        return MembersOf(m_position.MemberOwner);
    QStringList prompts;
    for (const TSymbol* type : m_position.OpenObjects)
        prompts = MembersOf(type) + prompts;
    return prompts;
}

QStringList TCaretContext::FunctionPrompts() const {
    QStringList ofHost = PromptsOf(m_program->Library.Names(), true);
    for (const QString& builtIn : StandardPrompts())
        ofHost.removeOne(builtIn);
    return PromptsOf(m_program->Main.Scope, true) + ofHost;
}

QStringList TCaretContext::VariablePrompts() const {
    const QStringList globals = PromptsOf(m_program->Main.Scope, false);
    return &Routine() == &m_program->Main ? globals : PromptsOf(Routine().Scope, false) + globals;
}

QStringList TCaretContext::HostNames() const {
    QStringList names;
    for (const TValueFamily& family : m_program->Library.Families()) {
        if (family.Names)
            names += family.Names();
    }
    return names + PromptsOf(m_program->Library.Names(), false);
}

QStringList TCaretContext::TypeNames() const {
    QStringList names;
    for (int type = int(TKeyword::Integer); IsTypeKeyword(TKeyword(type)); ++type)
        names << KeywordText(TKeyword(type));
    for (const TSymbol& type : m_program->Library.Types())
        names << type.Name;
    std::ranges::sort(names, TextLess());
    return names;
}

QStringList TCaretContext::ModuleNames() const {
    QStringList names;
    for (const TModule& module : m_program->Modules)
        names << module.Name;
    return names.mid(1);
}

QStringList TCaretContext::Completions() const {
    if (AtMember())
        return MemberPrompts();
    return MemberPrompts() + VariablePrompts() + FunctionPrompts() + StandardPrompts() +
           HostNames();
}

const TSignature* TCaretContext::Callee() const {
    return m_position.Calls.empty() ? nullptr : m_position.Calls.back().Callee;
}

QString TCaretContext::ParameterHint() const {
    return Callee() ? Callee()->ParameterList() : QString();
}

const TSignature* TCaretContext::FindSignature(const QString& word) const {
    if (AtMember())
        return m_position.MemberOwner ? m_position.MemberOwner->FindMember(word) : nullptr;
    const TSymbol* symbol = m_program->Find(word, Routine());
    return symbol && symbol->Kind != TSymbolKind::Unknown ? symbol : nullptr;
}

} // namespace tessara::ulx
