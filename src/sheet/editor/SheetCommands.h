#pragma once

#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Variant.h"

#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QToolBar;

namespace tessara::sheet {

class TSheetTmpEditor;
class TXLSTemplate;
class TfSelectParam;

/// Repaints the top-level window of that caption shortly after it opened: a book dialog.
void StartWindowRefresh(const QString& caption);

/// The sheet tool bar of a template window and the sheet's answers to the column editor: where
/// the report table stands, merges, frozen area and print titles, rows added and deleted, and the
/// sheet columns that follow the column set when its columns come, go or move.
class TSheetCommands {
public:
    explicit TSheetCommands(TSheetTmpEditor& window);

    QToolBar* ToolBar() const { return m_bar; }
    void EnableButtons(bool enabled);
    /// The page is new in the window: the buttons follow its multi-row flag and its areas.
    void PageLoaded();
    /// The window's options into its page.
    void StoreOptions();

    void tbTableClick();
    void tbCopyRectClick();
    void tbMergeClick();
    /// Also the display rebuild: hides the table columns hidden in the column set, or shows all.
    void Construct();
    void tbExchangeClick();
    void tbFreezClick();
    void tbPrintTitlesClick();
    void tbCellFormatClick();
    void tbParameterClick();
    void tbDerefClick();
    void tbAddRowClick();
    void tbDelRowClick();
    /// "Редактировать таблицу многострочного шаблона": the table rows in the multi-row dialog.
    void tbCoolGridClick();
    /// The active cell's text as a row script.
    void tbScriptClick();
    /// The multi-row buttons follow the page's multi-row flag.
    void UpdateMultiRowButtons();

    void SelChange();
    void UpdateSheetButtons();
    void ShowAllTableColumns();

    void ColumnChanged(int col);
    void InsertColumn(int col, bool& accept);
    void DeleteColumn(int col);
    void MoveColumn(int from, int to);
    void HideColumn(int col, bool hidden);
    Variant GetColumnProperty(TxProperty prop, int col);
    void SetColumnProperty(TxProperty prop, const Variant& value, int col);
    /// Fills `values` (an IVariables) with the cells that the formula of the column's table-row
    /// cell refers to: "ref1", "ref2", … each a reference packed as row | column << 16.
    void ParseFormula(int col, const Ref<IDispatch>& values);

    QAction* Button(QStringView name) const;

private:
    TXLSTemplate& Page() const;
    /// Whether the rows above and below the copy area, from `fromCol` to the last used column,
    /// hold nothing.
    bool OutsideTableEmpty(int fromCol, int toCol) const;
    /// Whether a column command takes whole sheet columns rather than the copy area's cells: asked
    /// only with the warning on and something outside the table in the columns it shifts.
    bool AskWholeColumn(int first, int last, const QString& question) const;
    /// The sheet column of a column of the table, the last used column from it on, and the
    /// answer to `question`.
    struct TColumnShift {
        int sheetCol;
        int last;
        bool whole;
    };
    TColumnShift AskColumnShift(int col, const QString& question) const;
    std::vector<int> ColumnWidths(int first, int last) const;
    /// Writes the widths to the columns from `first` on.
    void SetColumnWidths(int first, const std::vector<int>& widths);
    void Rearrange(const std::vector<int>& map, int top, int bottom);
    void Announce(const QString& title, const QString& prefix);

    TSheetTmpEditor& m_window;
    QToolBar* m_bar;
    QAction* tbTable;
    QAction* tbCopyRect;
    QAction* tbMerge;
    QAction* tbConstruct;
    QAction* tbExchange;
    QAction* tbFreez;
    QAction* tbPrintTitles;
    QAction* tbCellFormat;
    QAction* tbCoolGrid;
    QAction* tbScript;
    QAction* tbParameter;
    QAction* tbDeref;
    QAction* tbAddRow;
    QAction* tbDelRow;
    QAction* tbPreview;
    QAction* tbExcel;
    /// The field picker of "Вставить запрос", made once.
    QPointer<TfSelectParam> m_fieldPicker;
    bool m_following = false;
    bool m_multiRowEnabled = false;
};

} // namespace tessara::sheet
