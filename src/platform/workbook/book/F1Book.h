#pragma once

#include "platform/api/F1Book.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/workbook/Workbook.h"

#include <bitset>
#include <functional>
#include <map>

/// The book behind the spreadsheet control, without widgets: a TWorkbook with the selection, the
/// active sheet and the values that the control keeps for its callers.
namespace tessara::workbook {

using TPageAttributes = std::bitset<F1Page::Count>;

/// What a change touched; the view repaints and the sinks hear of it once per call.
enum BookChange : unsigned {
    SelectionChanged = 1,
    ContentsChanged = 2,
    FormatsChanged = 4,
    /// Rows or columns changed their size or visibility: positions on screen move.
    LayoutChanged = 8,
};

/// The sides of a range that a cell lies on.
enum TEdges : unsigned { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

/// A selection: ranges in the order they were added, and the active cell, inside the last one.
struct TSelection {
    std::vector<TCellRange> ranges{TCellRange::Cell({1, 1})};
    TCellPos active{1, 1};
};

/// The reference text of ranges: "$B$5", "$B$5:$D$7", "$3:$4" or "$A:$B", joined by ",".
QString RangesText(const std::vector<TCellRange>& ranges);
/// Raises for a text that is not such a list. An empty text gives none.
std::vector<TCellRange> ParseRanges(QStringView text);

class TF1Book : public Implements<TEventSource, IF1Book> {
public:
    TF1Book();
    ~TF1Book() override { *m_alive = false; }

    /// Tells a holder that keeps no reference whether the book still exists.
    std::weak_ptr<const bool> Alive() const { return m_alive; }

    /// The model, for the view and the printing code. Changes made to it directly are not
    /// announced: call Announce.
    TWorkbook& Workbook() { return *m_book; }
    const TWorkbook& Workbook() const { return *m_book; }
    TSheet& Sheet() const { return m_book->Sheet(m_activeSheet); }
    const TSelection& Selection() const { return m_selection; }
    /// The range that the selection gets when it takes `range`: grown over the merges it touches.
    TCellRange CoverMerges(TCellRange range) const;
    /// Replaces the selection; `active` must lie in the last range.
    void Select(TSelection selection);

    /// Told once per call or user action with the BookChange bits it made; the view listens.
    Event<unsigned> OnViewChange;
    /// Makes a change of several steps count as one; the outermost one reports, after it ended,
    /// so that a sink may change the book again. A step that raises reports what the steps
    /// before it changed, and the error goes on.
    template <class Action>
    void Change(unsigned kinds, Action action) {
        m_revision = NextRevision();
        ++m_batch;
        try {
            action();
        } catch (...) {
            --m_batch;
            if (m_batch == 0 && m_pending != 0) {
                // The caller hears of the error; a sink's own failure would only hide it.
                try {
                    Flush();
                } catch (...) {
                }
            }
            throw;
        }
        --m_batch;
        m_pending |= kinds;
        if (m_batch == 0)
            Flush();
    }
    void Announce(unsigned kinds) {
        Change(kinds, [] {});
    }
    /// Changes with every change of the book, and is never the same for two books: what is
    /// worked out from a book may be kept for as long as it stays.
    quint64 Revision() const { return m_revision; }
    static quint64 NextRevision();

    /// Pixels per digit of the default font: the unit in which the model keeps column widths.
    int DigitWidth() const;
    /// The row height, in twips, that the text of the range's cells needs; the view installs a
    /// measure with the real fonts.
    std::function<int(const TSheet&, int row)> MeasureRow;

    // IF1Book
    int BackColor() const override { return m_backColor; }
    void SetBackColor(int color) override { m_backColor = color; }
    bool TemplateMode() const override { return m_templateMode; }
    void SetTemplateMode(bool on) override { m_templateMode = on; }
    bool CopiedOption() const override { return m_copiedOption; }
    void SetCopiedOption(bool on) override { m_copiedOption = on; }
    bool CopiedSwitch() const override { return m_copiedSwitch; }
    void SetCopiedSwitch(bool on) override { m_copiedSwitch = on; }
    bool CopiedMode() const override { return m_copiedMode; }
    void SetCopiedMode(bool on) override { m_copiedMode = on; }
    int ColumnMode() const override { return m_columnMode; }
    void SetColumnMode(int mode) override { m_columnMode = mode; }
    int ScaleMode() const override { return m_scaleMode; }
    void SetScaleMode(int mode) override { m_scaleMode = mode; }
    bool RepaintEnabled() const override { return m_repaint; }
    void SetRepaintEnabled(bool on) override;
    bool PrintOption() const override { return m_printOption; }
    void SetPrintOption(bool on) override { m_printOption = on; }
    bool Modified() const override { return m_modified; }
    void SetModified(bool on) override { m_modified = on; }

    int SheetCount() const override { return m_book->SheetCount(); }
    void SetSheetCount(int count) override;
    int ActiveSheet() const override { return m_activeSheet; }
    void SetActiveSheet(int sheet) override;
    QString SheetName(int sheet) const override;
    void SetSheetName(int sheet, const QString& name) override;
    void ClearBook() override;

    int ActiveCol() const override { return m_selection.active.col; }
    int ActiveRow() const override { return m_selection.active.row; }
    QString ActiveText() const override { return Text(ActiveRow(), ActiveCol()); }
    void SetActiveText(const QString& text) override { SetText(ActiveRow(), ActiveCol(), text); }
    void SetActiveNumber(double value) override;
    QString ActiveFormattedText() const override { return FormattedText(ActiveRow(), ActiveCol()); }
    int SelStartCol() const override;
    int SelStartRow() const override;
    int SelEndCol() const override;
    int SelEndRow() const override;
    int SelectionCount() const override { return static_cast<int>(m_selection.ranges.size()); }
    void SelectionRange(int index, int& row1, int& col1, int& row2, int& col2) const override;
    QString SelectionText() const override { return RangesText(m_selection.ranges); }
    void SetSelection(int row1, int col1, int row2, int col2) override;
    void AddSelection(int row1, int col1, int row2, int col2) override;
    QString NumberFormat() const override;
    void SetNumberFormat(const QString& mask) override;
    Ref<IF1CellFormat> CellFormat() const override;
    void SetCellFormat(const Ref<IF1CellFormat>& format) override;
    void SetBorders(int outline, int left, int right, int top, int bottom, int shade,
                    int outlineColor, int leftColor, int rightColor, int topColor,
                    int bottomColor) override;
    void EndEdit() override { Fire(OnEndEdit); }

    int FirstUsedCol() const override;
    int FirstUsedRow() const override;
    int LastUsedCol() const override;
    int LastUsedRow() const override;
    int LastColOfRow(int row) const override;

    QString Formula(int row, int col) const override;
    void SetFormula(int row, int col, const QString& formula) override;
    QString Text(int row, int col) const override;
    void SetText(int row, int col, const QString& text) override;
    int CellType(int row, int col) const override;
    double Number(int row, int col) const override;
    QString FormattedText(int row, int col) const override;

    void ClearRange(int row1, int col1, int row2, int col2, int mode) override;
    void InsertRange(int row1, int col1, int row2, int col2, int shift) override;
    void DeleteRange(int row1, int col1, int row2, int col2, int shift) override;
    void CopyRange(int row1, int col1, int row2, int col2, const Ref<IF1Book>& source,
                   int sourceRow1, int sourceCol1, int sourceRow2, int sourceCol2) override;

    int ColWidth(int col) const override;
    void SetColWidth(int col, int twips) override;
    int RowHeight(int row) const override;
    void SetRowHeight(int row, int twips) override;
    bool ColHidden(int col) const override;
    void SetColHidden(int col, bool hidden) override;
    bool RowHidden(int row) const override;
    void SetRowHidden(int row, bool hidden) override;
    void FitRowHeights(int row1, int col1, int row2, int col2, bool fitColumns) override;
    void SetSelectionAutoFit(bool on) override;
    void Recalc() override;

    void AddColPageBreak(int col) override;
    void AddRowPageBreak(int row) override;
    void RemoveRowPageBreak(int row) override;
    int NextColPageBreak(int col) const override;
    int NextRowPageBreak(int row) const override;

    QString PrintTitles() const override;
    void SetPrintTitles(const QString& reference) override;
    QString PrintHeader() const override { return Sheet().PageSetup().header; }
    void SetPrintHeader(const QString& text) override;
    QString PrintFooter() const override { return Sheet().PageSetup().footer; }
    void SetPrintFooter(const QString& text) override;
    Ref<IF1PageSetup> PageSetup() const override;
    void SetPageSetup(const Ref<IF1PageSetup>& setup) override;
    QString PrinterName() const override { return m_printerName; }
    void SetPrinterName(const QString& name) override { m_printerName = name; }
    QByteArray PrinterSettings() const override { return m_printerSettings; }
    void SetPrinterSettings(const QByteArray& settings) override { m_printerSettings = settings; }
    int DrawPage(QPainter& painter, int page) override;

    QString DefaultFontName() const override;
    void SetDefaultFontName(const QString& name) override;
    int DefaultFontSize() const override;
    void SetDefaultFontSize(int size) override;
    void SetDefaultFont(const QString& name, int size) override;

    int ReadFile(const QString& fileName) override;
    void WriteFile(const QString& fileName) override;
    QByteArray SaveToBytes() const override;
    void LoadFromBytes(const QByteArray& records) override;

    void FormatCellsDialog(int tabs) override;
    void BorderDialog() override;
    void PageSetupDialog(int pages) override;
    void PreviewDialog() override;
    void PasteClipboard() override;

    /// The attributes of the active sheet's page setup that were given a value.
    TPageAttributes& PageAttributes() { return m_pageAttributes[&Sheet()]; }
    TPageAttributes PageAttributes() const;
    /// Applies the attributes `which` of `setup` to the active sheet's page setup.
    void ApplyPageSetup(const TPageSetup& setup, TPageAttributes which);

    /// Changes the formats of the ranges' cells, rows and columns: `edit` gets each format that
    /// one of them has, with the sides of the range that the cell lies on (TEdges), and changes
    /// it. Announces nothing.
    using FormatEdit = std::function<void(TCellFormat& format, unsigned edges)>;
    void EditFormats(const std::vector<TCellRange>& ranges, const FormatEdit& edit);
    /// Merges each range of more than one cell, or takes the merges in them apart.
    void MergeRanges(const std::vector<TCellRange>& ranges, bool merge);

    /// Asked to end a cell edit; the view listens.
    Event<> OnEndEdit;

protected:
    /// Raises for the members that need a window.
    [[noreturn]] static void NeedsWindow();

private:
    void Flush();
    void ReplaceBook(std::unique_ptr<TWorkbook> book);
    TSelection SelectionOf(int row1, int col1, int row2, int col2) const;
    void FitRow(int row);
    void KeepRowsFitted(int row1, int row2);
    void MarkReadPageAttributes();

    std::unique_ptr<TWorkbook> m_book = std::make_unique<TWorkbook>();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    TConnectionPoint& m_events;
    int m_activeSheet = 1;
    TSelection m_selection;
    std::map<const TSheet*, TPageAttributes> m_pageAttributes;
    QString m_printerName;
    QByteArray m_printerSettings;
    int m_batch = 0;
    unsigned m_pending = 0;
    quint64 m_revision = NextRevision();

    int m_backColor = 0xFFFFFF;
    bool m_templateMode = false;
    bool m_copiedOption = false;
    bool m_copiedSwitch = false;
    bool m_copiedMode = false;
    int m_columnMode = 0;
    int m_scaleMode = 0;
    bool m_repaint = true;
    bool m_printOption = true;
    bool m_modified = false;
};

/// The book behind an interface that another book hands over; raises for a foreign one.
TF1Book& BookOf(const Ref<IF1Book>& book);

} // namespace tessara::workbook
