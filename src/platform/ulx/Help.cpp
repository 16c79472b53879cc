#include "platform/ulx/Help.h"

#include "platform/core/Text.h"

namespace tessara::ulx {
namespace {

constexpr QStringView Indent = u"    ";

template <class Predicate>
QStringList Describe(const TScope& scope, Predicate belongs) {
    QStringList lines;
    for (const TSymbol& symbol : scope) {
        if (!belongs(symbol))
            continue;
        lines << symbol.Prompt();
        if (!symbol.Help.isEmpty())
            lines << Indent.toString() + symbol.Help;
    }
    return lines;
}

THelpTopic HostTopic(const TProgram& program, const QString& title, TSymbolKind kind) {
    return {title, Describe(program.Library.Names(),
                            [&](const TSymbol& symbol) { return symbol.Kind == kind; })};
}

THelpTopic ModuleTopic(const TProgram& program, const TModule& module) {
    const bool isMain = &module == &program.MainModule();
    return {isMain ? u"Функции программы"_s : u"Модуль "_s + module.Name,
            Describe(program.Main.Scope, [&](const TSymbol& symbol) {
                return symbol.Place.Module == &module &&
                       (isMain ? symbol.IsFunction() : !symbol.IsVariable());
            })};
}

THelpTopic TypeTopic(const TSymbol& type) {
    THelpTopic topic{u"Объект "_s + type.Name};
    for (const TSignature& member : type.Members)
        topic.Lines << member.Prompt();
    return topic;
}

} // namespace

std::vector<THelpTopic> HelpTopics(const TProgram& program) {
    std::vector topics{HostTopic(program, u"Встроенные функции"_s, TSymbolKind::NativeFunction),
                       HostTopic(program, u"Встроенные переменные"_s, TSymbolKind::HostValue)};
    for (const TModule& module : program.Modules)
        topics.push_back(ModuleTopic(program, module));
    for (const TSymbol& type : program.Library.Types())
        topics.push_back(TypeTopic(type));
    std::erase_if(topics, [](const THelpTopic& topic) { return topic.Lines.isEmpty(); });
    return topics;
}

QStringList HelpLines(const std::vector<THelpTopic>& topics) {
    QStringList lines;
    for (const THelpTopic& topic : topics) {
        if (!lines.isEmpty())
            lines << QString();
        lines << topic.Title;
        for (const QString& line : topic.Lines)
            lines << Indent.toString() + line;
    }
    return lines;
}

} // namespace tessara::ulx
