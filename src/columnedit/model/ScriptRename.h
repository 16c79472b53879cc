#pragma once

#include "platform/api/ReportColumns.h"

#include <QString>

#include <utility>
#include <vector>

/// Rewriting the identifiers of a column script when a column switches between a script column,
/// which names other columns, and a computed field, which names their fields.
namespace tessara::columnedit {

/// Pairs of a word and its replacement; a word is found ignoring case.
using TRenames = std::vector<std::pair<QString, QString>>;

/// Replaces every whole-word occurrence of each word of `renames`, ignoring case, in one pass: a
/// replacement is never looked at again. A word is whole when neither neighbour can belong to an
/// identifier. A later pair of the same word wins.
QString ReplaceWords(const QString& text, const TRenames& renames);
/// One pair of ReplaceWords().
QString ReplaceWord(const QString& text, const QString& word, const QString& replacement);

/// Column names become field names: for a script column that becomes a computed field. A column
/// without a field name is left alone.
QString NamesToFieldNames(const QString& script, const Ref<ITableInfoX>& columns);
/// Field names become column names: for a computed field that becomes a script column.
QString FieldNamesToNames(const QString& script, const Ref<ITableInfoX>& columns);

} // namespace tessara::columnedit
