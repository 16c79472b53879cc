#pragma once

#include "scriptedit/model/Syntax.h"

#include <QPoint>
#include <QStringList>

namespace tessara::scriptedit {

/// Search option bits that the text search reads; the editor's own bits are ignored here.
enum TTextSearchOption : quint16 {
    tsWholeWord = 1,
    tsMatchCase = 2,
    tsBackward = 4,
    /// Only within the scope given.
    tsInScope = 8,
    /// From the start of the scope (its end backward) instead of from `start`.
    tsEntireScope = 16,
};

/// Finds `text` in `lines` from `start` (column from 0, line) forward, or backward to matches
/// that end at or before it. It never wraps around, so that replacing a text by a longer one
/// that holds it comes to an end. With tsInScope the match lies within [scopeStart, scopeEnd).
/// `found` is the match's first character. Identifiers are made of `identChars` for
/// tsWholeWord.
bool FindStrInText(const QString& text, quint16 options, const QStringList& lines, QPoint start,
                   QPoint scopeEnd, QPoint scopeStart, QPoint& found, const TCharSet& identChars);

} // namespace tessara::scriptedit
