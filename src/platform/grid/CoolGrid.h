#pragma once

#include "platform/data/DataSource.h"
#include "platform/grid/CellEditor.h"
#include "platform/grid/GridColumns.h"
#include "platform/grid/GridOrder.h"
#include "platform/grid/GridRecords.h"
#include "platform/ui/FormSaver.h"

#include <QFrame>

class QLabel;

namespace tessara {

class TGridFooter;
class TGridInput;
class TGridSearch;
class TGridView;

/// Settings that only change how a grid looks. Sizes are in pixels; rows and titles grow beyond
/// theirs when the font needs it. An invalid colour means the palette's.
struct TGridDimensions {
    int rowHeight = 20;
    int titleSize = 0;
    int indicatorSize = 18;
    int footerSize = 0;
    int buttonSize = 0; ///< The width of the buttons in a cell; 0 is the usual one.
    QColor titleColor;
    /// The row of sub-captions under the captions; its colour is the titles' when invalid.
    int bottomTitleSize = 0;
    QColor bottomTitleColor;
    std::optional<QFont> titleFont;
    QList<QIcon> recordImages;  ///< What `OnGetImageIndex` picks from.
    bool centredTitles = false; ///< Captions stand in the middle of their titles.
};

/// Shows and edits the records of a data set; the current row is the data set's current record.
///
///     cgPages->SetDataSet(ssPages);
///     cgPages->Columns().Add({.fieldName = u"Name"_s, .width = 200, .sortable = true});
///     cgPages->Columns().Add<TCheckColumn>({.fieldName = u"Hidden"_s, .caption = u"Скрыта"_s});
///
/// Handlers that describe a record run while the data set answers for that record, and must change
/// nothing. Besides the keys of `TObjectInspector`: Insert adds a record, Ctrl+Delete deletes,
/// Delete clears the cell, Esc cancels, Shift+Enter posts, Shift+arrows, Ctrl+Space and Ctrl+A
/// select, Ctrl+F searches, Ctrl+B sets a bookmark, and the menu key opens the remaining commands,
/// after the widget's own `actions()`.
class TCoolGrid : public QFrame, public TSavedView {
public:
    explicit TCoolGrid(QWidget* parent = nullptr);
    ~TCoolGrid() override;

    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); }
    TDataSet* DataSet() const { return m_link.DataSet(); }
    /// Binds through a data source of the grid's own.
    void SetDataSet(TDataSet* dataSet);

    TGridColumns& Columns() { return m_columns; }
    const TGridColumns& Columns() const { return m_columns; }
    TGridRecords& Records() { return m_records; }
    const TGridRecords& Records() const { return m_records; }
    TRecordMarks& Selection() { return m_selection; }
    TRecordMarks& Bookmarks() { return m_bookmarks; }
    TGridOrder& Order() { return m_order; }
    const TGridOrder& Order() const { return m_order; }
    /// The in-place editor of the current cell.
    TCellEditor& Editor();
    /// The table itself, for the geometry of cells.
    TGridView& View() const { return *m_view; }
    TGridFooter& Footer() const { return *m_footer; }

    /// Null when no column is shown.
    TGridColumn* SelectedColumn() const;
    /// Stores typed text first. A column that is not shown is ignored.
    void SetSelectedColumn(TGridColumn& column);

    TCoolGridOptions Options() const { return m_options; }
    void SetOptions(TCoolGridOptions options);
    void SetOption(TCoolGridOption option, bool on) {
        SetOptions(TCoolGridOptions(m_options).setFlag(option, on));
    }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    /// The rotated view: a record is a column and a grid column is a row.
    bool PlaneView() const { return m_planeView; }
    void SetPlaneView(bool on);
    const TGridDimensions& Dimensions() const { return m_dimensions; }
    /// For one change on the spot, which the grid then shows: `grid.ChangeDimensions().titleSize =
    /// 40`.
    TGridDimensions& ChangeDimensions();
    /// A text that is saved with the layout.
    const QString& BookmarkInfo() const { return m_bookmarkInfo; }
    void SetBookmarkInfo(const QString& text) { m_bookmarkInfo = text; }

    /// The first record on the screen, from 0.
    int TopRow() const;
    void SetTopRow(int row);
    /// Whether the keyboard focus is in the table, its editor or its search box.
    bool Focused() const;
    /// Opens the incremental search box.
    void StartSearch(const QString& text);
    bool IsSearching() const;

    /// Nothing is repainted between these calls, which nest.
    void BeginUpdate();
    void EndUpdate();
    /// Repaints; for values that the data set knows nothing of.
    void Invalidate();
    /// The order, widths and visibility of the columns, and the view.
    QString SaveState() const;
    /// Ignores columns it does not know and anything it does not understand.
    void LoadState(const QString& state);
    QString ViewState() const override { return SaveState(); }
    void SetViewState(const QString& state) override { LoadState(state); }

    void Notify(TGridNotification code) { Fire(OnNotify, code); }
    /// Runs `listener` whenever what tool buttons show may have changed, while `owner` lives.
    void Watch(QObject& owner, std::function<void()> listener);
    QSize sizeHint() const override { return {420, 240}; }

    Event<TGridNotification /*code*/> OnNotify;
    /// `allow` arrives as the grid itself would decide.
    Event<TModifyKind /*kind*/, bool& /*allow*/> OnModifyQuery;
    Event<TDrawInfo&> OnDrawRecord;
    /// Fills the indexes of the record's images in the indicator, and their hint.
    Event<QList<int>& /*images*/, QString& /*hint*/> OnGetImageIndex;
    /// True draws the record as one cell, that of the first shown column.
    std::function<bool()> OnMergeRecord;
    /// The line above the titles; it is shown while this is set.
    std::function<QString()> OnGetTitleText;
    /// Gets index field names. Without a handler they become those of the data set.
    Event<const QString& /*fields*/> OnSortByColumns;
    /// Gets a filter expression. Without a handler it is added to the data set's filter.
    Event<const QString& /*filter*/> OnFilterByColumns;
    Event<const QStringList& /*grouped*/, const QString& /*sortFields*/> OnGroupByColumns;
    /// Runs on each record of `ForSelection` in place of the visitor; false ends the walk.
    std::function<bool(const TRecordVisitor& visit)> OnWalkRecord;
    /// Sees a key before the grid does, unless text is being typed; true consumes it.
    std::function<bool(const QKeyEvent&)> OnKeyDown;
    /// True says that the work is done.
    std::function<bool(TKeyMission mission)> OnKeyMission;
    /// A double click on a record; true keeps it from opening the editor.
    std::function<bool()> OnDblClick;
    /// Alt+Enter: the properties of the current record are wanted.
    Event<> OnCustomize;
    /// The grid has received the keyboard focus.
    Event<> OnEnter;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class TGridColumn;
    friend class TGridColumns;

    void LayoutChanged();
    void BuildParts();
    void ConnectLink();
    void DataSetReset();
    void ShowChanges();

    struct TWatcher {
        QPointer<QObject> owner;
        std::function<void()> listener;
    };

    TCoolGridOptions m_options = DefaultGridOptions;
    TGridDimensions m_dimensions;
    QString m_bookmarkInfo;
    bool m_readOnly = false;
    bool m_planeView = false;
    bool m_changesPending = false;
    int m_updateCount = 0;
    TDataSource m_ownSource;
    TDataLink m_link;
    const TDataSet* m_markedSet = nullptr; ///< Whose records the marks name; only compared.
    TGridRecords m_records{*this};
    TGridOrder m_order{*this};
    TRecordMarks m_selection;
    TRecordMarks m_bookmarks;
    QPointer<TGridColumn> m_selectedColumn;
    QList<TWatcher> m_watchers;
    TGridColumns m_columns{*this};
    QLabel* m_titleLine = nullptr;
    TGridView* m_view = nullptr;
    TGridFooter* m_footer = nullptr;
    TGridSearch* m_search = nullptr;
    std::unique_ptr<TGridInput> m_input;
};

} // namespace tessara
