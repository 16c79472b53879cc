#include "plugins/areaeditor/model/Criteria.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace tessara::areaeditor {

QStringList CriteriaNames(const QStringList& valueNames) {
    QStringList names;
    for (QString name : valueNames) {
        name = name.trimmed();
        if (name.endsWith(u".ulx"_s, Qt::CaseInsensitive))
            name.chop(4);
        names << name;
    }
    names.sort();
    return names;
}

bool CriteriaValid(const QString& criteria, const QStringList& names) {
    for (const QString& raw : FromCommaText(criteria)) {
        const QString item = raw.trimmed();
        if (names.contains(item))
            continue;
        if (item.startsWith(u"НЕ"_s, Qt::CaseInsensitive) && names.contains(item.mid(2)))
            continue;
        return false;
    }
    return true;
}

std::vector<TCritState> CriteriaStates(const QStringList& names, const QStringList& criteria) {
    std::vector<TCritState> states;
    for (const QString& name : names) {
        TCritState state = csNotUsed;
        if (criteria.contains(name))
            state = csRequired;
        else if (criteria.contains(u"Не"_s + name))
            state = csNegated;
        states.push_back(state);
    }
    return states;
}

QString CriteriaText(const QStringList& names, const std::vector<TCritState>& states) {
    QStringList chosen;
    for (size_t i = 0; i < states.size() && i < size_t(names.size()); ++i) {
        if (states[i] == csRequired)
            chosen << names[int(i)];
        else if (states[i] == csNegated)
            chosen << u"Не"_s + names[int(i)];
    }
    return ToCommaText(chosen);
}

} // namespace tessara::areaeditor
