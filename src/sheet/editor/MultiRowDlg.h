#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ReportColumns.h"
#include "platform/api/ReportSheet.h"
#include "platform/api/ZorEditor.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;

namespace tessara {
class TCoolGrid;
class TGridColumn;
} // namespace tessara

namespace tessara::sheet {

/// Lets the user edit a script in the column editor's script window. A text that begins with "~"
/// is edited without it; any other text is replaced by an empty row script. True with the edited
/// script in `text`, without the "~".
bool EditRowScript(const Ref<IZorEditor>& columnEditor, const QString& title, QString& text);

/// "Многострочный шаблон": the rows of a multi-row table, which lie on the sheet one row each,
/// as a grid of their names, options and cells. Rows can be added and deleted, scripts edited,
/// references between rows found and the rows exported. Whatever way the dialog is closed, the
/// rows go back into the sheet.
class TMultiRowDlg : public QDialog {
public:
    explicit TMultiRowDlg(QWidget* parent);
    ~TMultiRowDlg() override;

    // Set by the caller before use.
    int FirstRow = 1;
    int FirstCol = 1;
    /// The number of table rows; adding and deleting rows change it.
    int RowCount = 0;
    Ref<IF1Book> Book;
    Ref<IZorEditor> ColumnEditor;
    Ref<ITableInfoX> Columns;

    /// Shows the rows, starting at the book's active cell, and writes them back afterwards.
    void Execute();
    /// Fills `sheet` with the rows without showing anything: formulas become scripts.
    void FillStaticSheet(const Ref<IZorStratum>& sheet);
    void FillSheetObject(const Ref<IZorStratum>& sheet);

    void tbAddClick();
    void tbDelClick();
    void tbScriptClick();
    void tbRefsClick();
    void tbExportClick();

    TCoolGrid& Grid() const { return *cgRows; }
    TStaticSet& Rows() { return ssRows; }

private:
    enum class TRole { Options, Name, Stub };
    struct TColumnRole {
        TRole role;
        QString fieldName;
    };

    void BuildColumns(bool withGrid);
    void AddGridColumns();
    TGridColumn& AddGridColumn(int index);
    void LoadRows();
    void SaveRows();
    void SaveCell(int row, int col, const QString& text);
    void RefreshFormulaCells();
    /// The names of the rows, as scripts know them, in the order of the records.
    QStringList ScriptRowNames() const;
    /// The current record's own name; empty without a names column.
    QString CurrentName() const;
    void ssRowsNewRecord();
    void ssRowsBeforePost();
    void SelectCell();
    void MemoChanged();
    /// The column-set index of the grid's selected column, or -1.
    int SelectedIndex() const;
    /// The rows from `from` to the last used one, top first.
    std::vector<int> HeightsFrom(int from) const;
    void RestoreHeights(int from, const std::vector<int>& heights);
    int LastUsedRow() const;
    int LastUsedCol() const;

    TStaticSet ssRows;
    TCoolGrid* cgRows;
    QPlainTextEdit* meScript;
    QLabel* lbAddress;
    QAction* tbAdd;
    QAction* tbDel;
    QAction* tbScript;
    QAction* tbRefs;
    QAction* tbExport;
    std::vector<TColumnRole> m_roles;
    int m_optionsIndex = -1;
    int m_namesIndex = -1;
    int m_newRows = 0;
    bool m_loading = false;
    bool m_showingMemo = false;
};

} // namespace tessara::sheet
