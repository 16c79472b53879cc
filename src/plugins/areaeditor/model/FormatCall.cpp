#include "plugins/areaeditor/model/FormatCall.h"

#include "plugins/areaeditor/model/Names.h"

namespace tessara::areaeditor {

std::optional<TFormatCall> ReadCallAt(QStringView text, qsizetype caret) {
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    const qsizetype open = caret == 0 ? -1 : text.first(caret).lastIndexOf(u'{');
    if (open < 0)
        return std::nullopt;
    qsizetype i = open + 1;
    while (i < text.size() && text[i] != u'|' && text[i] != u'}')
        ++i;
    if (i >= text.size())
        return std::nullopt;
    TFormatCall call;
    call.Start = open;
    call.Name = text.sliced(open + 1, i - open - 1).trimmed().toString();
    if (text[i] == u'}') {
        call.Kind = TCallKind::Macro;
        call.End = i + 1;
        return call;
    }
    // Arguments: split at "|" outside nested braces, up to the "}" that closes the call.
    int depth = 0;
    QString argument;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (depth == 0 && c == u'|') {
            call.Args << argument;
            argument.clear();
            continue;
        }
        if (depth == 0 && c == u'}') {
            call.Args << argument;
            call.End = i + 1;
            return call;
        }
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        argument += c;
    }
    call.Args << argument;
    return call;
}

std::optional<TFormatCall> EditableCallAt(QStringView text, qsizetype caret,
                                          const QStringList& macros,
                                          const TFunctionsDescriptions& table) {
    std::optional<TFormatCall> call = ReadCallAt(text, caret);
    if (!call)
        return std::nullopt;
    if (call->Kind == TCallKind::Macro) {
        if (!macros.contains(call->Name, Qt::CaseInsensitive))
            return std::nullopt;
        return call;
    }
    if (macros.contains(call->Name, Qt::CaseInsensitive)) {
        call->Kind = TCallKind::Macro;
        return call;
    }
    const TFunctionDescription* function = table.Find(call->Name);
    if (!function || !call->Closed())
        return std::nullopt;
    call->Name = function->Name;
    return call;
}

QString BuildCall(const QString& name, const QStringList& values) {
    QString text = u'{' + name;
    for (const QString& value : values)
        text += u'|' + value;
    return text + u'}';
}

} // namespace tessara::areaeditor
