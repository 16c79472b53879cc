#include "platform/ulx/Library.h"

#include "platform/ulx/Keyword.h"

namespace tessara::ulx {
namespace {

TSymbol HostSymbol(TSymbolKind kind, TSignature signature, const QString& help = {},
                   TNativeFunction native = {}) {
    TSymbol symbol{std::move(signature), kind};
    symbol.Help = help;
    symbol.Native = std::move(native);
    return symbol;
}

} // namespace

void TLibrary::AddType(const QString& name, const QStringList& memberPrompts) {
    std::vector<TSignature> members;
    for (const QString& prompt : memberPrompts)
        members.push_back(TSignature::Parse(prompt));
    AddType(name, std::move(members));
}

void TLibrary::AddType(const QString& name, std::vector<TSignature> members) {
    TSymbol& type = m_types.Add(HostSymbol(TSymbolKind::Type, {.Name = name}));
    type.Members = std::move(members);
}

void TLibrary::AddConstant(const QString& name, const Variant& value) {
    m_names.Add(HostSymbol(TSymbolKind::SystemConstant, {.Name = name}, {},
                           [value](const TCall&) { return value; }));
}

void TLibrary::AddFunction(const QString& prompt, const QString& help, TNativeFunction body) {
    m_names.Add(
        HostSymbol(TSymbolKind::NativeFunction, TSignature::Parse(prompt), help, std::move(body)));
}

void TLibrary::AddValue(const QString& prompt, const QString& help, TNativeFunction value) {
    m_names.Add(
        HostSymbol(TSymbolKind::HostValue, TSignature::Parse(prompt), help, std::move(value)));
}

void TLibrary::AddValues(TValueFamily family) {
    m_families.push_back(std::move(family));
}

std::optional<TSymbol> TLibrary::FamilySymbol(const QString& name) const {
    for (const TValueFamily& family : m_families) {
        if (!family.Contains(name))
            continue;
        TSymbol symbol = HostSymbol(TSymbolKind::HostValue, {name, {}, family.TypeName});
        if (family.Value)
            symbol.Native = [value = family.Value, name](const TCall&) { return value(name); };
        return symbol;
    }
    return std::nullopt;
}

std::optional<TValueType> TLibrary::ValueTypeOf(const QString& typeName) const {
    switch (FindKeyword(typeName)) {
    case TKeyword::Integer:
        return TValueType::Integer;
    case TKeyword::Float:
        return TValueType::Float;
    case TKeyword::String:
        return TValueType::String;
    case TKeyword::Void:
        return TValueType::Any;
    case TKeyword::OleObject:
    case TKeyword::Object:
        return TValueType::Object;
    default:
        return m_types.Find(typeName) ? std::optional(TValueType::Object) : std::nullopt;
    }
}

} // namespace tessara::ulx
