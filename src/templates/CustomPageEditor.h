#pragma once

#include "platform/api/ZorEditor.h"
#include "platform/core/Text.h"
#include "templates/ClmCommands.h"
#include "templates/model/StaticTemplate.h"

#include <QWidget>

#include <memory>

class QSplitter;
class QToolBar;

namespace tessara {
class TAxControl;
class TCoolGrid;
class TEditEvents;
class TEventConnection;
class TFormSaver;
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::templates {

class TCustomContainer;
class TExcelView;
class TPageOptions;
class TSheetRoundTrip;
class TStubMatrix;

/// The window that edits one page of the main window's template: its column set in the column
/// control, its stub matrix in the grid below, and its options in the inspector on the left.
/// The page mirror is brought up to date only by StoreToTemplate; the stub matrix and a few page
/// values are written at once. Call FormCreate once the object is complete.
class TCustomPageEditor : public QWidget {
public:
    explicit TCustomPageEditor(TCustomContainer& container);
    ~TCustomPageEditor() override;

    virtual void FormCreate();
    /// Fills the option inspector; a program that shows other options builds its own list.
    virtual void BuildOptions();
    /// Shows the page's values in the option items, when a page is loaded.
    virtual void LoadOptions();
    /// Takes the option items' values into the page mirror, before the page is written.
    virtual void StoreOptions();

    // The virtual operations that the programs override.

    virtual void SetModified(bool value);
    virtual Variant GetCellByName(int row, const QString& columnName);
    virtual Variant GetStubValue(int row, int col);
    virtual void SetStubValue(int row, int col, const Variant& value);
    virtual QString StubCellGetEditText(int column);
    virtual QString StubCellGetText(int column);
    virtual void StubCellSetText(int column, const QString& text);
    virtual bool RefreshGrid();
    virtual bool StubCellCheckReadOnly(int column);
    /// After a page is loaded: a stored sheet view is opened at once, anything else is dropped.
    virtual void UpdateExcelViewState();
    /// Takes what the sheet view holds into the page object.
    virtual void StoreExcelView();
    virtual void OnChangeCol(int col);
    virtual void OnInsertCol(int col, bool& accept);
    virtual void OnDeleteCol(int col);
    virtual void AfterChangeCol(int col);
    virtual void OnMoveCol(int col, int newIndex);
    virtual void OnHideColumn(int col, bool isHidden);
    virtual void OnSetProperty(TxProperty prop, const Variant& value, int col);
    virtual Variant OnGetProperty(TxProperty prop, int col);
    virtual void BeforeReadCLMTemplate();
    virtual void RebuildStub();
    virtual void RefreshGridColumn(int index);
    virtual const QList<int>& GetRowIds() const;
    /// Before saving: the page mirror and the page object take the window's edits.
    virtual void StoreToTemplate(bool keep);
    virtual void LoadFromTemplate(TStaticTemplate* page, const QString& name, bool isNew);
    /// Ends an edit in the spreadsheet program: with `ask` and a Yes its book is taken.
    virtual void AcceptExcelEdit(bool ask);
    /// The hint of an option item when it is not its caption: a script's whole text.
    virtual QString ItemHint(const TProperty& item) const;
    /// Where the window keeps its splitters and the inspector's split.
    virtual QString StateKey() const { return u"Software\\tovena\\Tessara\\AssetEdit\\Document"_s; }
    /// The title bar's buttons of the page window.
    virtual Qt::WindowFlags WindowButtons() const;

    // State and parts

    TCustomContainer& Container() const { return m_container; }
    TStaticTemplate* Page() const { return m_page; }
    bool Modified() const { return m_modified; }
    const Ref<IZorEditor>& ColumnControl() const { return m_control; }
    TObjectInspector& Options() const;
    TPageOptions& PageOptions() const { return *m_options; }
    TStubMatrix& Stub() const { return *m_stub; }
    TCoolGrid& StubGrid() const;
    QWidget& ParamsPanel() const { return *pnlParams; }
    TClmCommands& ClmCommands() { return m_clm; }
    int TitleHeight = 0;

    // Commands of the main window's menus

    void tbRefreshClick() { m_clm.Refresh(); }
    void miSetSourceClick() { m_clm.SetSource(txsLayer); }
    void miSetClmFileNameClick() { m_clm.SetSource(txsFile); }
    void miShowClmFileNameClick() { m_clm.ShowClmFileName(); }
    void miLoadClmClick() { m_clm.LoadClm(); }
    void miEditClmSourceClick() { m_clm.EditClmSource(); }
    void miSetPathClick() { m_clm.SetPath(); }

    /// Adds the page's faulty places to the main window's report.
    void CheckScripts(bool withCompile);
    void ShowHiddenColumns();
    /// One grid column for each page column, with its caption, visibility and width.
    void SetupGridColumns();
    void tbConstructClick();
    /// Takes the settings panel back when the floating window closes.
    void DockParamsPanel();
    void tbDockingClick();
    void ShowPageHelp();

    // The matrix outside the window: the spreadsheet program, the sheet view and the clipboard

    /// "Редактировать матрицу шаблона в Excel".
    void tbEditInExcelClick();
    /// "Сформировать Excel-представление шаблона": the sheet view, with the matrix filled in, in
    /// the spreadsheet program. The button stays hidden; the operation is the view's way out.
    void tbEditViewClick();
    /// "Очистить Excel-представление шаблона", after asking.
    void tbDeleteExcelViewClick();
    /// "Копировать таблицу": the matrix goes to the clipboard as XML, its columns named.
    void tbCopyClick();
    /// "Вставить таблицу": a copied matrix comes in by column name, after asking.
    void tbPasteClick();
    TExcelView& View() const { return *m_view; }
    TSheetRoundTrip& SheetEdit() const { return *m_sheet; }
    void FormActivate();
    void FormDeactivate();
    /// The whole page is being closed by the main window, without a question.
    void CloseByMain();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The hosting panels, for descendants that add to them.
    QWidget* pnlParams;
    QWidget* pnlEditor;
    QWidget* pCenter;
    QSplitter* splitter;

private:
    void CreateColumnControl();
    /// Widens the option names and the panel so that every option's name shows in full.
    void FitOptionNames();
    /// Tab goes from the options to the columns and then to the stub matrix, as they stand.
    void OrderTabs();
    void ConnectColumnEvents();
    void ConnectGridEvents();
    void AssignNewIdent();
    /// Gives the stub matrix the height of its whole tool bar, taken from the column control.
    void FitStubToToolBar();

    TCustomContainer& m_container;
    TStaticTemplate* m_page = nullptr;
    /// The page's columns as they were loaded; none for a new page.
    Ref<ITableInfoX> m_readTable;
    bool m_modified = false;
    bool m_closingByMain = false;
    /// Once the user moves the divider above the stub matrix, its height is theirs.
    bool m_stubSized = false;
    QSplitter* m_editorSplitter = nullptr;
    int m_paramsWidth = 460;
    Ref<IZorEditor> m_control;
    TAxControl* m_host = nullptr;
    Ref<TEditEvents> m_sink;
    std::unique_ptr<TEventConnection> m_connection;
    std::unique_ptr<TStubMatrix> m_stub;
    std::unique_ptr<TExcelView> m_view;
    TSheetRoundTrip* m_sheet = nullptr;
    bool m_editingView = false;
    std::unique_ptr<TPageOptions> m_options;
    TClmCommands m_clm;
    TFormSaver* m_saver = nullptr;
};

} // namespace tessara::templates
