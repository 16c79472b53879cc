#include "platform/core/Matching.h"

#include "platform/core/Text.h"

namespace tessara {
namespace {

constexpr quint16 ComparisonMask = 0xFF;

Qt::CaseSensitivity Sensitivity(quint16 mode) {
    return mode & MatchIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

bool IsWildcard(QChar character, QChar fileForm, QChar sqlForm, quint16 mode) {
    return (character == fileForm && !(mode & MatchNoFileWildcards)) ||
           (character == sqlForm && !(mode & MatchNoSqlWildcards));
}

bool MatchesOne(QChar character, QChar pattern, quint16 mode) {
    return character == pattern || IsWildcard(pattern, u'?', u'_', mode) ||
           (mode & MatchIgnoreCase && character.toCaseFolded() == pattern.toCaseFolded());
}

/// Only the latest run wildcard is ever retried, which keeps the work polynomial.
bool MatchesWildcard(QStringView text, QStringView pattern, quint16 mode) {
    qsizetype at = 0, next = 0, afterRun = -1, runEnd = 0;
    while (at < text.size() || next < pattern.size()) {
        const bool more = next < pattern.size();
        if (more && IsWildcard(pattern[next], u'*', u'%', mode)) {
            afterRun = ++next;
            runEnd = at;
        } else if (more && at < text.size() && MatchesOne(text[at], pattern[next], mode)) {
            ++at;
            ++next;
        } else if (afterRun >= 0 && runEnd < text.size()) {
            at = ++runEnd;
            next = afterRun;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool MatchText(QStringView text, QStringView pattern, quint16 mode) {
    switch (mode & ComparisonMask) {
    case MatchPrefix:
        return !text.isEmpty() && text.startsWith(pattern, Sensitivity(mode));
    case MatchContains:
        return !pattern.isEmpty() && text.contains(pattern, Sensitivity(mode));
    case MatchSuffix:
        return !text.isEmpty() && text.endsWith(pattern, Sensitivity(mode));
    case MatchWildcard:
        return MatchesWildcard(text, pattern, mode);
    default:
        return text.compare(pattern, Sensitivity(mode)) == 0;
    }
}

bool MatchAny(QStringView text, const QStringList& patterns, quint16 mode) {
    const bool matched = std::ranges::any_of(
        patterns, [&](const QString& pattern) { return MatchText(text, pattern, mode); });
    return mode & MatchNegate ? !matched : matched;
}

int RemoveMatchingItems(const QString& text, const QStringList& patterns, quint16 mode,
                        QChar delimiter, QString& result) {
    QStringList items = text.isEmpty() ? QStringList() : text.split(delimiter);
    const qsizetype removed =
        items.removeIf([&](const QString& item) { return MatchAny(item, patterns, mode); });
    result = items.join(delimiter);
    return static_cast<int>(removed);
}

} // namespace tessara
