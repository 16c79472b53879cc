#include "platform/ulx/Header.h"

namespace tessara::ulx {
namespace {

TLexeme ReadType(TTokenStream& tokens) {
    if (!tokens.At(TLexemeKind::Identifier) && !IsTypeKeyword(tokens.Current().Keyword))
        tokens.FailExpecting(u"имя типа"_s);
    return tokens.Take();
}

std::vector<TTypedName> ReadParameters(TTokenStream& tokens) {
    std::vector<TTypedName> parameters;
    if (!tokens.Skip(u"(") || tokens.Skip(u")"))
        return parameters;
    do {
        for (TTypedName& parameter : ReadGroup(tokens))
            parameters.push_back(std::move(parameter));
    } while (tokens.Skip(u";"));
    tokens.Expect(u")");
    return parameters;
}

} // namespace

TSignature THeader::Signature() const {
    TSignature signature{.Name = Name.Text, .TypeName = Type ? Type->Text : QString()};
    for (const TTypedName& parameter : Parameters)
        signature.Parameters.push_back({parameter.Name.Text, parameter.Type.Text});
    return signature;
}

std::vector<TTypedName> ReadGroup(TTokenStream& tokens) {
    std::vector<TTypedName> group;
    do {
        group.push_back({.Name = tokens.ExpectName()});
    } while (tokens.Skip(u","));
    tokens.Expect(u":");
    const TLexeme type = ReadType(tokens);
    for (TTypedName& each : group)
        each.Type = type;
    return group;
}

THeader ReadHeader(TTokenStream& tokens) {
    THeader header{.Name = tokens.ExpectName(), .Parameters = ReadParameters(tokens)};
    if (tokens.Skip(u":"))
        header.Type = ReadType(tokens);
    return header;
}

} // namespace tessara::ulx
