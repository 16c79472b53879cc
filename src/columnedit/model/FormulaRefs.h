#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// Cell references of the A1 kind inside a column formula: "$AB$12" is column 28 and row 12, each
/// "$" fixing the part after it.
namespace tessara::columnedit {

namespace CellRefFlag {
enum : int { FixedColumn = 0x8000, FixedRow = 0x4000, ColumnMask = 0x0FFF };
}

/// Column letters: 1 is "A", 26 "Z", 27 "AA". A number of 0 or less gives "?n?"; otherwise only
/// its low 12 bits count, so 4096 gives an empty text.
QString ColumnToLetters(int number);
/// The column number of capital Latin letters; false for an empty text or any other character.
bool LettersToColumn(QStringView text, int& number);

struct TCellRef {
    int row = 0;
    /// The column number with the CellRefFlag bits.
    int column = 0;
};
/// False unless the whole text is one reference.
bool ParseCellRef(QStringView text, TCellRef& ref);

/// The next token from `position`, which moves past it: a run of "$", digits and capital Latin
/// letters, else one character; empty at the end.
QString NextFormulaToken(QStringView text, int& position);

/// A part of a formula: literal text, or a reference packed as row | column << 16 (flags
/// dropped). A literal carries 0.
struct TFormulaItem {
    QString text;
    quint32 ref = 0;

    bool IsRef() const { return ref != 0; }
    int Row() const { return static_cast<int>(ref & 0xFFFF); }
    int Column() const { return static_cast<int>(ref >> 16); }
};
/// The formula as references and the literal text between them; in token mode each literal
/// token is an item of its own.
std::vector<TFormulaItem> SplitFormula(QStringView formula, bool tokenMode = false);

/// The formula with each reference into `columns` (index = reference column - left column) shown
/// as "{name}", or "{name(offset)}" when its row is not the table row. References outside the
/// list are dropped.
QString FormulaToText(int leftColumn, int tableRow, QStringView formula,
                      const QStringList& columns);

/// One part of a formula as the explanation shows it: the text, and for a reference into the
/// columns the column's name (with the row offset when it is not the table row) and note.
struct TDecipherRow {
    QString section;
    QString name;
    QString note;
};
struct TDecipherResult {
    std::vector<TDecipherRow> rows;
    /// The formula with the columns' names in braces.
    QString status;
};
/// `columns` and `notes` are the names and notes of the columns, from the left column on.
TDecipherResult DecipherFormula(int leftColumn, int tableRow, QStringView formula,
                                const QStringList& columns, const QStringList& notes);

} // namespace tessara::columnedit
