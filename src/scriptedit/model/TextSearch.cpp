#include "scriptedit/model/TextSearch.h"

namespace tessara::scriptedit {

namespace {

bool Precedes(QPoint a, QPoint b) {
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}

bool IsWholeWord(const QString& line, qsizetype at, qsizetype length, const TCharSet& ident) {
    const bool before = at > 0 && ident.Contains(line[at - 1]);
    const bool after = at + length < line.size() && ident.Contains(line[at + length]);
    return !before && !after;
}

} // namespace

bool FindStrInText(const QString& text, quint16 options, const QStringList& lines, QPoint start,
                   QPoint scopeEnd, QPoint scopeStart, QPoint& found, const TCharSet& identChars) {
    if (text.isEmpty() || lines.isEmpty())
        return false;
    const bool backward = options & tsBackward;
    const Qt::CaseSensitivity sensitivity =
        options & tsMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int lastLine = static_cast<int>(lines.size()) - 1;
    QPoint low(0, 0);
    QPoint high(static_cast<int>(lines[lastLine].size()), lastLine);
    if (options & tsInScope) {
        low = scopeStart;
        high = scopeEnd;
    }
    if (options & tsEntireScope)
        start = backward ? high : low;
    const qsizetype length = text.size();
    const auto fits = [&](int line, qsizetype at) {
        const QPoint first(static_cast<int>(at), line);
        const QPoint end(static_cast<int>(at + length), line);
        if (Precedes(first, low) || Precedes(high, end))
            return false;
        if (!(options & tsWholeWord))
            return true;
        return IsWholeWord(lines[line], at, length, identChars);
    };
    if (!backward) {
        for (int line = std::max(0, start.y()); line <= std::min(lastLine, high.y()); ++line) {
            qsizetype at = line == start.y() ? std::max(0, start.x()) : 0;
            while ((at = lines[line].indexOf(text, at, sensitivity)) >= 0) {
                if (fits(line, at)) {
                    found = QPoint(static_cast<int>(at), line);
                    return true;
                }
                ++at;
            }
        }
        return false;
    }
    for (int line = std::min(lastLine, start.y()); line >= std::max(0, low.y()); --line) {
        const QString& current = lines[line];
        qsizetype from = line == start.y() ? start.x() - length : current.size() - length;
        while (from >= 0) {
            const qsizetype at = current.lastIndexOf(text, from, sensitivity);
            if (at < 0)
                break;
            if (fits(line, at)) {
                found = QPoint(static_cast<int>(at), line);
                return true;
            }
            from = at - 1;
        }
    }
    return false;
}

} // namespace tessara::scriptedit
