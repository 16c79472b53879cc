#include "reportadmin/model/ReportCodes.h"

#include "platform/core/Errors.h"

namespace tessara::reportadmin {

int ChangeOption(int options, int bit, bool on) {
    using namespace ReportOption;
    if (!on)
        return options & ~bit;
    options |= bit;
    const std::pair<int, int> exclusive[] = {
        {Required, Check}, {Check, Required}, {NotRequired, NotCheck}, {NotCheck, NotRequired}};
    for (const auto& [set, cleared] : exclusive)
        if (bit == set)
            options &= ~cleared;
    return options;
}

bool IsSystemCode(qint64 code, const QString& userMask) {
    QString text = QString::number(code);
    if (text.size() < userMask.size())
        text = QString(userMask.size() - text.size(), u'0') + text;
    const qsizetype length = std::min(text.size(), userMask.size());
    for (qsizetype i = 0; i < length; ++i)
        if (userMask[i].toUpper() == u'X' && text[i] != u'0')
            return false;
    for (qsizetype i = 0; i < length; ++i)
        if (userMask[i].isDigit() && userMask[i] != text[i])
            return true;
    return false;
}

int NextSubCode(const std::set<int>& used) {
    const int highest = used.empty() ? 0 : *used.rbegin();
    if (highest < MaxSubCode)
        return std::max(highest, 0) + 1;
    for (int code = 1; code <= MaxSubCode; ++code)
        if (!used.contains(code))
            return code;
    throw Exception(u"Нет свободного кода для нового элемента"_s);
}

void CheckSubCode(int subCode) {
    if (subCode < 1 || subCode > MaxSubCode)
        throw Exception(u"Элемент не может иметь код %1"_s.arg(subCode));
}

QString PluralCaption(const QString& itemName) {
    QString text = itemName;
    if (text.endsWith(u'ь') || text.endsWith(u'и'))
        text.back() = u'и';
    else
        text += u'ы';
    text[0] = text[0].toUpper();
    return text;
}

} // namespace tessara::reportadmin
