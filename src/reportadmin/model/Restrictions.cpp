#include "reportadmin/model/Restrictions.h"

#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/TemplateReader.h"

#include <QSet>

namespace tessara::reportadmin {

bool ContainsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

QStringList AlgorithmLimitLines(const QString& limits, const QStringList& algorithms) {
    TIniStrings sections;
    sections.SetCommaText(limits);
    QStringList lines;
    QSet<QString> seen;
    for (const QString& algorithm : algorithms)
        for (const QString& line : sections.SectionLines(algorithm))
            if (!seen.contains(FoldCase(line))) {
                seen.insert(FoldCase(line));
                lines << line;
            }
    return lines;
}

QStringList AllowedRestrictions(TTemplateReader& reader, const QStringList& references,
                                const QString& limits) {
    QStringList algorithms;
    for (const QString& reference : references)
        for (const QString& name : reader.Open(reference).ReportAlgorithms())
            if (!ContainsName(algorithms, name))
                algorithms << name;
    if (algorithms.isEmpty())
        return {};
    return AlgorithmLimitLines(limits, algorithms);
}

QStringList InvalidRestrictions(const QString& params, const QStringList& allowed) {
    QStringList invalid;
    for (const QString& part : FromCommaText(params))
        if (!ContainsName(allowed, part))
            invalid << part;
    return invalid;
}

QString InvalidRestrictionsBlock(const QString& code, const QString& name,
                                 const QStringList& invalid) {
    QString block = u"Номер: %1 Имя: %2\r\n\r\n"_s.arg(code, name);
    for (const QString& part : invalid)
        block += part + u"\r\n"_s;
    return block + u"\r\n"_s;
}

} // namespace tessara::reportadmin
