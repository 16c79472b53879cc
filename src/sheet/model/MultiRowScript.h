#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The rows of a multi-row table as scripts see them: a cell that begins with "~" holds a script,
// and a script reaches another row's cell by the row's name and the column's name.
namespace tessara::sheet {

/// The option words of a row, in the order the pick list offers them.
const QStringList& MultiRowOptionWords();

/// The ticked option words as a row stores them: lower case, in order, separated by ",".
QString OptionsText(QStringList words);
/// Whether `options` holds `word`, ignoring letter case and blanks around the words.
bool HasOption(const QString& options, const QString& word);

/// A script cell shown on one grid line: its lines joined by a backslash and "n".
QString ScriptOnOneLine(const QString& text);

/// The name under which scripts know row `index` (from 0) with the name `name`.
QString ScriptRowName(const QString& name, int index);

/// Where the table stands on the sheet, and what the conversion needs of its columns.
struct TMultiRowTable {
    int firstRow = 1;
    int firstCol = 1;
    QStringList columnNames;
    /// ColumnValueType of each column.
    std::vector<int> valueTypes;
    /// The script name of row `index` (from 0); ScriptRowName for a row without a name.
    std::function<QString(int index)> rowName;
};

/// A sheet formula of the table row `record` (from 0) as a row script that computes the same:
/// references into the table become column values of this row or other rows' numbers, an IF
/// becomes "Если ... тогда ... иначе". The book's notation is read: ";" between arguments and a
/// decimal comma.
QString FormulaToScript(const QString& formula, int record, const TMultiRowTable& table);

/// Whether `script` calls ПолучитьЧисло or ПолучитьЗначение with the row named `name` (letter
/// case ignored) or with the row number `index` as its first string or number.
bool ScriptRefersToRow(const QString& script, const QString& name, int index);

} // namespace tessara::sheet
