#include "reportadmin/model/CodeFormats.h"

#include <algorithm>

namespace tessara::reportadmin {
namespace {

QStringList Parts(const QString& value) {
    QStringList parts;
    for (const QString& part : value.split(u',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

} // namespace

bool HasFormat(const QString& value, const QString& id) {
    return Parts(value).contains(id.trimmed());
}

QString ChangeFormatList(const QString& value, const QString& id, bool present) {
    QStringList parts = Parts(value);
    parts.removeAll(id.trimmed());
    if (present)
        parts << id.trimmed();
    std::ranges::stable_sort(
        parts, [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    return parts.join(u',');
}

} // namespace tessara::reportadmin
