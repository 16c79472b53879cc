#pragma once

#include <QStringList>

namespace tessara {

/// A mode word is one comparison or-ed with any flags.
enum MatchMode : quint16 {
    MatchEqual = 0,
    MatchPrefix = 1,
    MatchContains = 2,
    MatchSuffix = 3,
    MatchWildcard = 4, ///< "*" and "%" stand for any run, "?" and "_" for one character

    MatchIgnoreCase = 0x100,
    MatchNegate = 0x400,          ///< inverts MatchAny, and so RemoveMatchingItems
    MatchNoFileWildcards = 0x800, ///< "*" and "?" are ordinary
    MatchNoSqlWildcards = 0x1000, ///< "%" and "_" are ordinary
};

bool MatchText(QStringView text, QStringView pattern, quint16 mode);
bool MatchAny(QStringView text, const QStringList& patterns, quint16 mode);
/// Gives `result` the delimited text without the matching items, and answers their number.
int RemoveMatchingItems(const QString& text, const QStringList& patterns, quint16 mode,
                        QChar delimiter, QString& result);

} // namespace tessara
