#pragma once

#include "scriptedit/model/Syntax.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

/// Text routines of the editor that need no window: inserting, fold markers, code templates,
/// words and expressions, and the completion filter.
namespace tessara::scriptedit {

/// The lines of a text to insert: split at CR, LF and NUL dropped, every TAB as eight blanks.
QStringList SplitForInsert(const QString& text);

/// The run of `chars` that holds index `at` of `text`; else the nearest run to its left; else
/// the first run of the text. (-1, -1) when there is none.
std::pair<int, int> WordRunAt(QStringView text, int at, const TCharSet& chars);

/// The run of `chars` that holds index `at`, or ends just before it; (at, at) when none does.
std::pair<int, int> RunAround(QStringView text, int at, const TCharSet& chars);

/// A region between the fold markers "{{{" and "}}}".
struct TFoldSpan {
    int StartLine = 0;
    int EndLine = 0;

    bool operator==(const TFoldSpan&) const = default;
};

/// The finished regions of the markers, in the order in which they close. Markers after the
/// first one of a line that follow it are not seen; a closer without an opener and an opener
/// that never closes make no region.
std::vector<TFoldSpan> FindFoldMarkers(const QStringList& lines);

/// The value of the first template whose name ("%EQUAL%" standing for "=") equals `name`,
/// letter case ignored.
std::optional<QString> FindCodeTemplate(const QStringList& templates, const QString& name);

/// A template value with its macros expanded for a name typed at `column`.
struct TExpansion {
    QString Text;
    /// Where "%CARET%" stood, counted from the start of the expansion as (column, line)
    /// relative to (column, 0) of the first line.
    std::optional<QPoint> Caret;
};
TExpansion ExpandCodeTemplate(const QString& value, const QString& name, int column);

/// The expression around position `pos` (from 1) of line `line`, as a hint shows it: a chain of
/// names with points and bracketed indexes. `pos` returns its start. `lineAt` gives the text
/// of each of `count` lines.
QString ExpressionAt(int& pos, int line, int count, const std::function<QString(int)>& lineAt,
                     const TSyntax& syntax);

/// The key of a completion item: its text up to the first "(" or ":".
QString ItemKey(const QString& item);

/// The completion items for a typed prefix: those whose key starts with it, then those that
/// hold it further on; all when none holds it. `selected` is the item equal to the prefix, or 0.
QStringList FilterItems(const QStringList& items, const QString& prefix, int& selected);

} // namespace tessara::scriptedit
