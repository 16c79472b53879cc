#include "reportadmin/model/Rules.h"

#include <algorithm>

namespace tessara::reportadmin {

std::vector<TUserRule> ParseRules(const QString& text) {
    const QStringList entries = FromCommaText(text);
    std::vector<TUserRule> rules;
    const auto nameOf = [](const QString& entry) {
        const qsizetype equals = entry.indexOf(u'=');
        return equals < 0 ? entry : entry.left(equals);
    };
    for (const QString& entry : entries) {
        TUserRule rule{.name = nameOf(entry), .right = 2};
        // The right is that of the first entry of the same name, letter case aside.
        for (const QString& first : entries)
            if (CompareText(nameOf(first), rule.name) == 0) {
                bool number = false;
                const int right = first.mid(rule.name.size() + 1).toInt(&number);
                if (number && first.contains(u'='))
                    rule.right = right;
                break;
            }
        rules.push_back(rule);
    }
    std::ranges::stable_sort(rules, [](const TUserRule& a, const TUserRule& b) {
        return CompareText(a.name, b.name) < 0;
    });
    std::vector<TUserRule> kept;
    QString previous;
    for (TUserRule& rule : rules) {
        if (CompareText(rule.name, previous) == 0)
            continue;
        previous = rule.name;
        kept.push_back(std::move(rule));
    }
    return kept;
}

QString FormatRules(const std::vector<TUserRule>& rules) {
    QStringList entries;
    for (const TUserRule& rule : rules)
        entries << rule.name + u'=' + QString::number(rule.right);
    return ToCommaText(entries);
}

} // namespace tessara::reportadmin
