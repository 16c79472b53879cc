#pragma once

#include "platform/core/Variant.h"

#include <QList>

class QAction;
class QToolBar;
class QWidget;

namespace tessara {
class TCoolGrid;
class TGridColumn;
class TStaticSet;
} // namespace tessara

namespace tessara::templates {

class TCustomPageEditor;

/// The stub matrix of a page window: a grid with one column for each page column and one row for
/// each table row, the matrix tool bar, and the numbers that follow rows and columns through
/// inserts, deletes and moves. The values live in the page's stub stratum.
class TStubMatrix {
public:
    TStubMatrix(TCustomPageEditor& editor, QWidget* parent);

    QWidget* Widget() const { return m_widget; }
    TCoolGrid& Grid() const { return *cgTemplate; }
    TStaticSet& Records() const { return *ssStub; }
    QToolBar& ToolBar() const { return *tbEditMatrix; }
    QAction* Construct() const { return tbConstruct; }
    QAction* DeleteExcelView() const { return tbDeleteExcelView; }

    // Columns of the grid, in page-column order; the number column stands before them.
    int ColumnCount() const { return m_columns.size(); }
    TGridColumn* GetColumn(int index) const { return m_columns.value(index); }
    int IndexOfColumn(const TGridColumn* column) const;
    TGridColumn& AddGridColumn(int index);
    void DeleteGridColumn(int index);
    void SetColumnPosition(TGridColumn& column, int index);
    void MoveGridColumn(int from, int to);
    void SetupGridColumn(int index, const QString& caption, bool visible);
    void ClearColumns();

    /// Rows and columns count from 0 at load; new ones take the next numbers.
    void ResetIds(int columns, int rows);
    const QList<int>& RowIds() const { return m_rowIds; }
    const QList<int>& ColumnIds() const { return m_columnIds; }

    /// The stratum grows to hold the cell.
    Variant GetStubValue(int row, int col);
    void SetStubValue(int row, int col, const Variant& value);
    /// From 1; 0 without a record.
    int CurrentRow() const;

    void tbAddClick();
    void tbDeleteClick();
    void tbUpClick();
    void tbDownClick();
    void ssStubDataScrolled();
    /// Refreshes the columns and fills the grid with one record for each table row.
    void RebuildStub();
    void RefreshGridColumn(int index);
    /// Fits the stratum to the page's columns and numbers its columns, with `reset` its rows too.
    void SyncStubStratum(bool reset);
    void InsertColumn(int col);
    void DeleteColumn(int col);
    void MoveColumn(int col, int newIndex);
    /// With the switch down, hidden page columns are hidden in the grid too.
    void ShowHiddenColumns();
    void SetReadOnly(bool readOnly);
    int TitleSize() const;
    void SetTitleSize(int size);

private:
    void BuildToolBar();
    void ConnectColumn(TGridColumn& column);
    void SetRowCount(int delta);

    TCustomPageEditor& m_editor;
    QWidget* m_widget;
    TCoolGrid* cgTemplate;
    TStaticSet* ssStub;
    QToolBar* tbEditMatrix;
    QAction* tbConstruct;
    QAction* tbAdd;
    QAction* tbDelete;
    QAction* tbUp;
    QAction* tbDown;
    QAction* tbDeleteExcelView;
    TGridColumn* cgTemplateColumnIndex = nullptr;
    QList<TGridColumn*> m_columns;
    QList<int> m_rowIds;
    QList<int> m_columnIds;
    int m_nextRowId = 0;
    int m_nextColumnId = 0;
    bool m_rebuilding = false;
};

} // namespace tessara::templates
