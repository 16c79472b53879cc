#include "editors/tileedit/PathResolver.h"

#include "platform/core/Convert.h"
#include "platform/core/Text.h"

#include <QDir>

namespace tessara::tileedit::paths {
namespace {

bool IsSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

/// The text between separators; a path that starts with a separator has the root, an empty
/// segment, first.
QStringList Segments(const QString& path) {
    QStringList segments;
    QString current;
    for (const QChar c : path) {
        if (!IsSeparator(c)) {
            current += c;
            continue;
        }
        if (!current.isEmpty() || segments.isEmpty())
            segments.append(current);
        current.clear();
    }
    if (!current.isEmpty())
        segments.append(current);
    return segments;
}

QChar SeparatorOf(const QString& base) {
    for (const QChar c : base) {
        if (IsSeparator(c))
            return c;
    }
    return u'/';
}

void StepUp(QString& result) {
    qsizetype end = result.size();
    while (end > 0 && IsSeparator(result[end - 1]))
        --end;
    qsizetype cut = end;
    while (cut > 0 && !IsSeparator(result[cut - 1]))
        --cut;
    if (cut > 0)
        result.truncate(cut);
}

void Append(QString& result, const QString& segment, QChar separator) {
    if (!result.isEmpty() && !IsSeparator(result.back()))
        result += separator;
    result += segment;
}

} // namespace

QString ResolvePath(const QString& base, const QString& path) {
    if (!path.isEmpty() && !path.startsWith(u'.'))
        return path;
    const QChar separator = SeparatorOf(base);
    const QStringList baseSegments = Segments(base);
    QString result = base;
    for (const QString& segment : Segments(path)) {
        if (segment.isEmpty() || segment == u"."_s)
            continue;
        if (segment == u".."_s) {
            StepUp(result);
        } else if (segment.size() >= 2 && segment.front() == u':') {
            const int back = StrToInt(segment.mid(1, 1));
            const qsizetype index = baseSegments.size() - 1 - back;
            if (index > 0)
                Append(result, baseSegments[index], separator);
        } else {
            Append(result, segment, separator);
        }
    }
    return result;
}

QString RelativeToBase(const QString& base, const QString& folder) {
    const QString from = QDir::cleanPath(QDir::fromNativeSeparators(base));
    const QString to = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (from.isEmpty() || to.isEmpty() || !QDir::isAbsolutePath(to) ||
        from.section(u'/', 0, 0) != to.section(u'/', 0, 0))
        return folder;
    const QString relative = QDir(from).relativeFilePath(to);
    return relative.startsWith(u'.') ? relative : u"./"_s + relative;
}

QString RebaseSourceList(const QString& source, const QString& from, const QString& to) {
    if (source.startsWith(u"@@"))
        return source;
    QStringList lines = SplitLines(source);
    for (QString& line : lines) {
        const QString name = line.trimmed();
        if (name.isEmpty() || name.startsWith(u"@@") ||
            !std::any_of(name.begin(), name.end(), IsSeparator))
            continue;
        const QString full = QDir::isAbsolutePath(QDir::fromNativeSeparators(name))
                                 ? name
                                 : QDir(from).filePath(QDir::fromNativeSeparators(name));
        line = QDir(to).relativeFilePath(QDir::cleanPath(full));
    }
    return lines.join(LineBreak);
}

} // namespace tessara::tileedit::paths
