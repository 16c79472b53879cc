#pragma once

#include "platform/com/Members.h"
#include "platform/core/Stream.h"

class QPainter;

/// The spreadsheet book control that the template editors lay their pages out in. A book is
/// created without a window; a container that shows it activates it in place (IOleObject), and
/// only then does it get one.
///
/// Rows, columns and sheets count from 1. A selection of whole columns starts at row 0, one of
/// whole rows at column 0. Widths and heights are in twips, font sizes in points, colours
/// 0x00BBGGRR. Members raise Exception with a Russian text; a raising member leaves the book as
/// it was.
namespace tessara {

/// Its plug-in is TTF16.
inline constexpr Guid CLSID_F1Book = "{5B0E7A61-2C94-4F1D-9E37-8A6D40C2F513}";

/// What a cell holds: one of the first five, with `Formula` added for a formula.
namespace F1CellType {
enum : int { Empty = 0, Number = 1, Text = 2, Boolean = 3, Error = 4, Formula = 0x8000 };
}

/// Clearing a range.
namespace F1Clear {
enum : int { All = 1, Formats = 2, Contents = 3 };
}

/// Inserting and deleting: which way the other cells move. A range of whole rows or columns
/// moves whole lines either way.
namespace F1Shift {
enum : int { Horizontal = 1, Vertical = 2 };
}

/// Alignment codes.
namespace F1HAlign {
enum : int { General = 1, Left, Center, Right, Fill, Justify, CenterAcross };
}
namespace F1VAlign {
enum : int { Top = 1, Center, Bottom };
}

/// Line styles: those of the book's files (0 none, 1 thin, 2 medium ...). In SetBorders -1 leaves
/// a side as it is.
inline constexpr int F1LineKeep = -1;
/// As a colour in SetBorders: the side keeps its colour.
inline constexpr int F1ColorKeep = 536870911;

/// Cell borders, as IF1CellFormat numbers them.
namespace F1Side {
enum : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
}

/// The tabs of the format-cells dialog, as a mask.
namespace F1FormatTab {
enum : int { Number = 1, Alignment = 2, Font = 4, Border = 8, Pattern = 16, All = 0x7FFFFFFF };
}

/// The attributes of a page setup, by their index in IsSet.
namespace F1Page {
enum : int {
    Landscape = 0,
    Scale = 2,
    PaperSize = 5,
    FirstPageNumber = 6,
    AutoPageNumber = 7,
    LeftMargin = 8,
    TopMargin = 9,
    RightMargin = 10,
    BottomMargin = 11,
    HeaderMargin = 12,
    FooterMargin = 13,
    CenterHoriz = 14,
    CenterVert = 15,
    Header = 16,
    Footer = 17,
    GridLines = 18,
    BlackAndWhite = 19,
    RowHeadings = 20,
    ColHeadings = 21,
    LeftToRight = 22,
    PrintArea = 23,
    PrintTitles = 24,
    Count = 25,
};
}

/// The format of the selection, read by IF1Book::CellFormat. It is a copy: the book changes only
/// when it is handed back to SetCellFormat, and then only in the attributes that were set on it.
class IF1CellFormat : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5B0E7A62-2C94-4F1D-9E37-8A6D40C2F513}";

    virtual int HorizontalAlignment() const = 0;
    virtual void SetHorizontalAlignment(int code) = 0;
    virtual int VerticalAlignment() const = 0;
    virtual void SetVerticalAlignment(int code) = 0;
    virtual bool WordWrap() const = 0;
    virtual void SetWordWrap(bool on) = 0;

    virtual int BorderStyle(int side) const = 0;
    virtual void SetBorderStyle(int side, int style) = 0;
    virtual int BorderColor(int side) const = 0;
    virtual void SetBorderColor(int side, int color) = 0;

    virtual QString FontName() const = 0;
    virtual void SetFontName(const QString& name) = 0;
    /// Points.
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int size) = 0;
    virtual bool FontBold() const = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual bool FontUnderline() const = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual bool FontStrikeout() const = 0;
    virtual void SetFontStrikeout(bool on) = 0;
    virtual int FontColor() const = 0;
    virtual void SetFontColor(int color) = 0;

    /// On when the selection is one merged range. Applied on, it merges the selection; off, it
    /// takes the merges in it apart.
    virtual bool MergeCells() const = 0;
    virtual void SetMergeCells(bool on) = 0;

    /// 0 no fill, 1 solid.
    virtual int PatternStyle() const = 0;
    virtual void SetPatternStyle(int style) = 0;
    virtual int PatternFgColor() const = 0;
    virtual void SetPatternFgColor(int color) = 0;

    virtual QString NumberFormat() const = 0;
    /// Raises for a mask that the book cannot read.
    virtual void SetNumberFormat(const QString& mask) = 0;
};

/// The page setup of the active sheet, read by IF1Book::PageSetup and applied with SetPageSetup.
/// Margins are in inches. An attribute counts as set once a member, the dialog or a read file
/// gave it a value.
class IF1PageSetup : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5B0E7A63-2C94-4F1D-9E37-8A6D40C2F513}";

    /// `attribute` is one of F1Page.
    virtual bool IsSet(int attribute) const = 0;

    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool on) = 0;
    /// Per cent.
    virtual int Scale() const = 0;
    virtual void SetScale(int percent) = 0;
    virtual int PaperSize() const = 0;
    virtual void SetPaperSize(int code) = 0;
    virtual int FirstPageNumber() const = 0;
    virtual void SetFirstPageNumber(int number) = 0;
    virtual bool AutoPageNumber() const = 0;
    virtual void SetAutoPageNumber(bool on) = 0;
    virtual double LeftMargin() const = 0;
    virtual void SetLeftMargin(double inches) = 0;
    virtual double TopMargin() const = 0;
    virtual void SetTopMargin(double inches) = 0;
    virtual double RightMargin() const = 0;
    virtual void SetRightMargin(double inches) = 0;
    virtual double BottomMargin() const = 0;
    virtual void SetBottomMargin(double inches) = 0;
    virtual double HeaderMargin() const = 0;
    virtual void SetHeaderMargin(double inches) = 0;
    virtual double FooterMargin() const = 0;
    virtual void SetFooterMargin(double inches) = 0;
    virtual bool CenterHoriz() const = 0;
    virtual void SetCenterHoriz(bool on) = 0;
    virtual bool CenterVert() const = 0;
    virtual void SetCenterVert(bool on) = 0;
    /// With the codes &L, &C, &R, &P and &N.
    virtual QString Header() const = 0;
    virtual void SetHeader(const QString& text) = 0;
    virtual QString Footer() const = 0;
    virtual void SetFooter(const QString& text) = 0;
    virtual bool GridLines() const = 0;
    virtual void SetGridLines(bool on) = 0;
    virtual bool BlackAndWhite() const = 0;
    virtual void SetBlackAndWhite(bool on) = 0;
    virtual bool RowHeadings() const = 0;
    virtual void SetRowHeadings(bool on) = 0;
    virtual bool ColHeadings() const = 0;
    virtual void SetColHeadings(bool on) = 0;
    virtual bool LeftToRight() const = 0;
    virtual void SetLeftToRight(bool on) = 0;
    /// Reference texts such as "$A$1:$F$20"; raises for one that is no range.
    virtual QString PrintArea() const = 0;
    virtual void SetPrintArea(const QString& reference) = 0;
    virtual QString PrintTitles() const = 0;
    virtual void SetPrintTitles(const QString& reference) = 0;
};

/// The book. Reference texts read "$B$5", "$B$5:$D$7", "$3:$4" or "$A:$B", joined by ",".
class IF1Book : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5B0E7A64-2C94-4F1D-9E37-8A6D40C2F513}";

    // Values the book keeps for its callers, who copy them between books.
    virtual int BackColor() const = 0;
    virtual void SetBackColor(int color) = 0;
    virtual bool TemplateMode() const = 0;
    virtual void SetTemplateMode(bool on) = 0;
    virtual bool CopiedOption() const = 0;
    virtual void SetCopiedOption(bool on) = 0;
    virtual bool CopiedSwitch() const = 0;
    virtual void SetCopiedSwitch(bool on) = 0;
    virtual bool CopiedMode() const = 0;
    virtual void SetCopiedMode(bool on) = 0;
    virtual int ColumnMode() const = 0;
    virtual void SetColumnMode(int mode) = 0;
    virtual int ScaleMode() const = 0;
    virtual void SetScaleMode(int mode) = 0;
    virtual bool RepaintEnabled() const = 0;
    virtual void SetRepaintEnabled(bool on) = 0;
    virtual bool PrintOption() const = 0;
    virtual void SetPrintOption(bool on) = 0;

    /// Set by every change of contents, formats or sizes; cleared only by its caller.
    virtual bool Modified() const = 0;
    virtual void SetModified(bool on) = 0;

    // Sheets.
    virtual int SheetCount() const = 0;
    /// Adds empty sheets or drops the last ones; never fewer than one.
    virtual void SetSheetCount(int count) = 0;
    virtual int ActiveSheet() const = 0;
    virtual void SetActiveSheet(int sheet) = 0;
    virtual QString SheetName(int sheet) const = 0;
    virtual void SetSheetName(int sheet, const QString& name) = 0;
    /// Leaves one empty sheet, named so that it clashes with no name a caller copies in.
    virtual void ClearBook() = 0;

    // The active cell and the selection.
    virtual int ActiveCol() const = 0;
    virtual int ActiveRow() const = 0;
    virtual QString ActiveText() const = 0;
    /// Like SetText on the active cell.
    virtual void SetActiveText(const QString& text) = 0;
    virtual void SetActiveNumber(double value) = 0;
    /// The active cell's value under its number format.
    virtual QString ActiveFormattedText() const = 0;
    /// Of the last selection range.
    virtual int SelStartCol() const = 0;
    virtual int SelStartRow() const = 0;
    virtual int SelEndCol() const = 0;
    virtual int SelEndRow() const = 0;
    virtual int SelectionCount() const = 0;
    /// `index` counts from 1.
    virtual void SelectionRange(int index, int& row1, int& col1, int& row2, int& col2) const = 0;
    virtual QString SelectionText() const = 0;
    /// One range, with its top left cell active. A cell of a merge selects the merge; a row or
    /// column of 0 (or -1) on both ends selects whole columns or rows.
    virtual void SetSelection(int row1, int col1, int row2, int col2) = 0;
    /// Adds a range to the selection and makes its first cell active.
    virtual void AddSelection(int row1, int col1, int row2, int col2) = 0;
    virtual QString NumberFormat() const = 0;
    virtual void SetNumberFormat(const QString& mask) = 0;
    virtual Ref<IF1CellFormat> CellFormat() const = 0;
    virtual void SetCellFormat(const Ref<IF1CellFormat>& format) = 0;
    /// Lines on the selection's ranges: outline, left, right, top, bottom and the inner lines
    /// ("shade", kept for the callers: no book draws them) as styles, then the colours.
    virtual void SetBorders(int outline, int left, int right, int top, int bottom, int shade,
                            int outlineColor, int leftColor, int rightColor, int topColor,
                            int bottomColor) = 0;
    /// Ends the editing of a cell, keeping what was typed when it is valid.
    virtual void EndEdit() = 0;

    // The used area; 0 for an empty sheet.
    virtual int FirstUsedCol() const = 0;
    virtual int FirstUsedRow() const = 0;
    virtual int LastUsedCol() const = 0;
    virtual int LastUsedRow() const = 0;
    virtual int LastColOfRow(int row) const = 0;

    // Cells.
    /// Without the "="; ";" between arguments and a decimal comma. Raises for a bad formula.
    virtual QString Formula(int row, int col) const = 0;
    virtual void SetFormula(int row, int col, const QString& formula) = 0;
    /// A number is put as a number, anything else as a text, never as a formula. The text read is
    /// the value without its number format.
    virtual QString Text(int row, int col) const = 0;
    virtual void SetText(int row, int col, const QString& text) = 0;
    /// One of F1CellType.
    virtual int CellType(int row, int col) const = 0;
    virtual double Number(int row, int col) const = 0;
    virtual QString FormattedText(int row, int col) const = 0;

    virtual void ClearRange(int row1, int col1, int row2, int col2, int mode) = 0;
    /// Page breaks stay where they are; a part of a sheet keeps its row heights and widths.
    virtual void InsertRange(int row1, int col1, int row2, int col2, int shift) = 0;
    virtual void DeleteRange(int row1, int col1, int row2, int col2, int shift) = 0;
    /// Cells with values, formulas, formats and merges, from a range of this or another book.
    virtual void CopyRange(int row1, int col1, int row2, int col2, const Ref<IF1Book>& source,
                           int sourceRow1, int sourceCol1, int sourceRow2, int sourceCol2) = 0;

    // Lines.
    virtual int ColWidth(int col) const = 0;
    virtual void SetColWidth(int col, int twips) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, int twips) = 0;
    virtual bool ColHidden(int col) const = 0;
    virtual void SetColHidden(int col, bool hidden) = 0;
    virtual bool RowHidden(int row) const = 0;
    virtual void SetRowHidden(int row, bool hidden) = 0;
    /// Fits the heights of the range's rows to their wrapped text; `fitColumns` also widens
    /// the columns to their text.
    virtual void FitRowHeights(int row1, int col1, int row2, int col2, bool fitColumns) = 0;
    /// From now on the selected rows keep fitting their heights to their text.
    virtual void SetSelectionAutoFit(bool on) = 0;
    /// Recalculates every formula and repaints.
    virtual void Recalc() = 0;

    // Page breaks: a break before the line.
    virtual void AddColPageBreak(int col) = 0;
    virtual void AddRowPageBreak(int row) = 0;
    virtual void RemoveRowPageBreak(int row) = 0;
    /// The first break at or after the line; 0 when there is none.
    virtual int NextColPageBreak(int col) const = 0;
    virtual int NextRowPageBreak(int row) const = 0;

    // Printing.
    virtual QString PrintTitles() const = 0;
    virtual void SetPrintTitles(const QString& reference) = 0;
    virtual QString PrintHeader() const = 0;
    virtual void SetPrintHeader(const QString& text) = 0;
    virtual QString PrintFooter() const = 0;
    virtual void SetPrintFooter(const QString& text) = 0;
    virtual Ref<IF1PageSetup> PageSetup() const = 0;
    virtual void SetPageSetup(const Ref<IF1PageSetup>& setup) = 0;
    /// The printer that the book is set up for, and a copy of that printer's settings; kept for
    /// the printing code, which fills and reads them.
    virtual QString PrinterName() const = 0;
    virtual void SetPrinterName(const QString& name) = 0;
    virtual QByteArray PrinterSettings() const = 0;
    virtual void SetPrinterSettings(const QByteArray& settings) = 0;
    /// Draws page `page` (from 1) of the active sheet in the painter's whole window, as the page
    /// setup lays it out, and answers the page count. Page 0 draws nothing.
    virtual int DrawPage(QPainter& painter, int page) = 0;

    // Fonts.
    virtual QString DefaultFontName() const = 0;
    virtual void SetDefaultFontName(const QString& name) = 0;
    /// Points; a negative size keeps its magnitude.
    virtual int DefaultFontSize() const = 0;
    virtual void SetDefaultFontSize(int size) = 0;
    virtual void SetDefaultFont(const QString& name, int size) = 0;

    // Files and streams.
    /// Reads an .xls file into the book; answers the file's kind (1). Raises naming the file and
    /// leaves the book as it was.
    virtual int ReadFile(const QString& fileName) = 0;
    virtual void WriteFile(const QString& fileName) = 0;
    /// The active sheet, as the records of an .xls book of one sheet.
    virtual QByteArray SaveToBytes() const = 0;
    /// Replaces the book by the one sheet; raises and keeps the book for damaged data.
    virtual void LoadFromBytes(const QByteArray& records) = 0;

    // Windows. The book that the plug-in creates has them, shown or not; the model alone raises.
    /// `tabs` is a mask of F1FormatTab.
    virtual void FormatCellsDialog(int tabs) = 0;
    virtual void BorderDialog() = 0;
    virtual void PageSetupDialog(int pages) = 0;
    virtual void PreviewDialog() = 0;
    /// Pastes the clipboard at the active cell.
    virtual void PasteClipboard() = 0;
};

/// The events of a book. Each arrives once for every call or user action that caused it.
class IF1BookEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5B0E7A65-2C94-4F1D-9E37-8A6D40C2F513}";
    static const TInterfaceInfo& Members();

    /// The selection or the active cell moved.
    virtual void OnSelChange() = 0;
    /// Values or formulas changed.
    virtual void OnChange() = 0;
    /// Formats, sizes, merges or the page setup changed.
    virtual void OnFormatChange() = 0;
};

namespace F1BookEvent {
enum : DispId { SelChange = 4, Change = 8, FormatChange = 15 };
}

inline const TInterfaceInfo& IF1BookEvents::Members() {
    using I = IF1BookEvents;
    static const auto table = MemberTable<I>({
        Method(F1BookEvent::SelChange, u"SelChange", &I::OnSelChange),
        Method(F1BookEvent::Change, u"Change", &I::OnChange),
        Method(F1BookEvent::FormatChange, u"FormatChange", &I::OnFormatChange),
    });
    return table;
}

} // namespace tessara
