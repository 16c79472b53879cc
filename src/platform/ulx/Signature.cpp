#include "platform/ulx/Signature.h"

#include "platform/ulx/Header.h"

namespace tessara::ulx {

TSignature TSignature::Parse(const QString& prompt) {
    TTokenStream tokens(prompt);
    const THeader header = ReadHeader(tokens);
    tokens.ExpectEnd();
    return header.Signature();
}

QString TSignature::ParameterList() const {
    QString list;
    for (const TParameter& parameter : Parameters)
        AppendDelimited(list, parameter.Name + u": "_s + parameter.TypeName, u"; ");
    return list;
}

QString TSignature::Prompt() const {
    QString prompt = Name;
    if (!Parameters.empty())
        prompt += u'(' + ParameterList() + u')';
    return TypeName.isEmpty() ? prompt : prompt + u": "_s + TypeName;
}

} // namespace tessara::ulx
