#include "platform/ulx/Resolver.h"

#include "platform/ulx/ScriptErrors.h"

namespace tessara::ulx {
namespace {

constexpr int MaxNesting = 200;

} // namespace

TResolver::TResolver(const TProgram& program, TScope& externals, const TCompilerHooks& hooks)
    : Position{&program.Main}, m_program(program), m_externals(externals), m_hooks(hooks) {}

const TSymbol* TResolver::Resolve(const TLexeme& name) {
    const TSymbol* symbol = FindDeclared(name.Text);
    if (!symbol) {
        if (!Position.OpenObjects.empty())
            return nullptr;
        if (!Accepts(name))
            throw ECompileError(u"Неизвестное имя \"%1\""_s.arg(name.Text), name);
        symbol = &m_externals.Add({{.Name = name.Text}, TSymbolKind::Unknown});
    }
    if (symbol->Kind == TSymbolKind::HostValue || symbol->Kind == TSymbolKind::Unknown)
        ExternalUses << name.Text;
    MarkUsed(*symbol);
    return symbol;
}

TValueType TResolver::ResolveType(const TLexeme& name) const {
    if (const auto type = m_program.Library.ValueTypeOf(name.Text))
        return *type;
    if (!Accepts(name))
        throw ECompileError(u"Неизвестный тип \"%1\""_s.arg(name.Text), name);
    return TValueType::Any;
}

const TSymbol* TResolver::FindType(const QString& name) const {
    return m_program.Library.Types().Find(name);
}

const TSymbol* TResolver::FindDeclared(const QString& name) {
    const TSymbol* symbol = m_program.Find(name, *Position.Routine);
    if (symbol && symbol->Kind != TSymbolKind::Unknown && symbol->Kind != TSymbolKind::Type)
        return symbol;
    if (auto value = m_program.Library.FamilySymbol(name))
        return &m_externals.Add(std::move(*value));
    return FindType(name);
}

bool TResolver::Accepts(const TLexeme& unknown) const {
    return m_hooks.OnUnknownName && m_hooks.OnUnknownName(unknown);
}

TResolver::TNesting::TNesting(TResolver& resolver, const TLexeme& where)
    : m_depth(resolver.m_depth) {
    if (m_depth == MaxNesting)
        throw ECompileError(u"Слишком глубокая вложенность"_s, where);
    ++m_depth;
}

} // namespace tessara::ulx
