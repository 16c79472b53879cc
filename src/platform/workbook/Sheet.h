#pragma once

#include "platform/workbook/CellFormat.h"
#include "platform/workbook/CellStore.h"
#include "platform/workbook/Formula.h"
#include "platform/workbook/Lines.h"
#include "platform/workbook/Merges.h"
#include "platform/workbook/PageSetup.h"

namespace tessara::workbook {

class TWorkbook;

enum class CellType { Empty, Text, Number, Boolean, Error, Formula };
enum class ClearMode { Contents, Formats, All };

/// What a sheet's window shows.
struct TSheetView {
    bool hidden = false;
    bool gridLines = true;
    bool headings = true;
    bool zeros = true;
};

/// One sheet of a book. A cell off the sheet reads as empty; changing one raises.
class TSheet {
public:
    TSheet(TWorkbook& book, QString name);
    Q_DISABLE_COPY_MOVE(TSheet)

    TWorkbook& Book() const { return m_book; }
    const QString& Name() const { return m_name; }

    const TCellStore& Cells() const { return m_cells; }
    CellType Type(TCellPos pos) const;
    /// Of a formula, its result, calculated when it is first asked for after a change.
    TCellValue Value(TCellPos pos) const;
    /// The value under the cell's number format.
    QString DisplayText(TCellPos pos) const;
    /// Replaces the cell's value or formula. A text stays a text, even one that starts with "=".
    void SetValue(TCellPos pos, TCellValue value);

    /// Without the leading "="; empty for a cell that has no formula.
    QString FormulaText(TCellPos pos) const;
    /// Raises ESyntaxError and leaves the cell as it was.
    void SetFormula(TCellPos pos, QStringView text);
    /// `result` stands for good when the formula is not one that we evaluate.
    void SetFormula(TCellPos pos, TFormula formula, TCellValue result);

    /// An index into the book's formats: the cell's own, else that of its row or column.
    int FormatIndex(TCellPos pos) const;
    const TCellFormat& Format(TCellPos pos) const;
    /// Whole rows and columns keep the format themselves and take no room for cells.
    void SetFormatIndex(const TCellRange& range, int format);
    void SetFormat(const TCellRange& range, const TCellFormat& format);

    /// Clearing formats removes merges too.
    void Clear(const TCellRange& range, ClearMode mode);
    /// These move cells, merges, line settings, print ranges, names and the references of every
    /// formula in the book. Inserting raises rather than push contents off the sheet.
    void InsertRange(const TCellRange& range, Axis axis);
    void DeleteRange(const TCellRange& range, Axis axis);
    /// Copies cells with their formats and merges from a sheet of any book, this one included.
    /// Relative references move with the copy.
    void CopyRange(const TSheet& source, const TCellRange& range, TCellPos target);

    TLines& Rows() { return m_rows; }
    const TLines& Rows() const { return m_rows; }
    TLines& Cols() { return m_cols; }
    const TLines& Cols() const { return m_cols; }
    TMerges& Merges() { return m_merges; }
    const TMerges& Merges() const { return m_merges; }
    TPageSetup& PageSetup() { return m_pageSetup; }
    const TPageSetup& PageSetup() const { return m_pageSetup; }
    TSheetView& View() { return m_view; }
    const TSheetView& View() const { return m_view; }

private:
    friend class TWorkbook;

    TCell& Obtain(TCellPos pos);
    void DropIfPlain(TCellPos pos);
    int InheritedFormat(TCellPos pos) const;
    void SetCellFormat(TCellPos pos, int format);
    void SetLineFormats(const TCellRange& range, int format);
    void Apply(const TRangeShift& shift);
    void RewriteReferences(const TFormula::ReferenceEdit& edit);

    TWorkbook& m_book;
    QString m_name;
    TCellStore m_cells;
    TLines m_rows{Axis::Rows};
    TLines m_cols{Axis::Cols};
    TMerges m_merges;
    TPageSetup m_pageSetup;
    TSheetView m_view;
};

} // namespace tessara::workbook
