#pragma once

#include "cells/model/CellDocument.h"

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessara {
class TObjectInspector;
class TProperty;
class TStream;
} // namespace tessara

namespace tessara::cells {

class TCellControl;
class TCellInspectorForm;

/// Keeps the inspector in step with the document it is pointed at.
class TCellInspector {
public:
    TCellInspector();
    ~TCellInspector();
    Q_DISABLE_COPY_MOVE(TCellInspector)

    TCellControl* RootControl() const { return m_control; }
    /// The same control again rebuilds the structure; null leaves the inspector empty.
    void SetRootControl(TCellControl* control);

    /// The class names offered for hosted controls.
    QStringList InplaceObjects;

    void Show();
    void Refresh();
    /// The document changed: both grids show its values anew, leaving an edit in progress alone.
    void ShowChanges();
    void ShowCellPage();
    void FocusInspector();
    /// Ends an edit in progress in the cell grid.
    void FinishEdit();
    /// The selected cell of the control, or null.
    TCell* CurrentCell() const;
    /// Made on first use.
    TCellInspectorForm& InspectorForm();
    /// The menu of the grids and the page control; null gives back the window's own.
    void SetPopupMenu(QMenu* menu);

    QString DocumentName() const;
    void SetDocumentName(const QString& name);

    std::function<void(QStringList&)> OnSetDocList;
    std::function<void(const QString&)> OnSelectDoc;
    std::function<void(QString&)> OnGetDocName;
    std::function<void(const QString&)> OnSetDocName;
    std::function<void(QKeyEvent&)> OnKeyEvent;

private:
    TCellControl* m_control = nullptr;
    TCellLink m_link;
    std::unique_ptr<TCellInspectorForm> m_form;
};

/// "Параметры объектов": the cell and the document in two grids, and the tree of cells.
class TCellInspectorForm : public QWidget {
public:
    explicit TCellInspectorForm(TCellInspector& owner);
    ~TCellInspectorForm() override;

    TObjectInspector& CellGrid() const { return *oi_CellInspector; }
    TObjectInspector& DocGrid() const { return *oi_DocInspector; }
    QTabWidget& Pages() const { return *pc_Switch; }
    QTreeWidget& Tree() const { return *tv_Structure; }
    QComboBox& CellSelection() const { return *cb_CellSelection; }

    TCellControl* Control() const { return m_control; }
    void SetControl(TCellControl* control);
    TCell* CurrentCell() const;
    /// Follows the control's selection.
    void ShowCell(TCell* cell);
    void RebuildTree();
    void Refresh();
    void ShowChanges();
    void SetPopupMenu(QMenu* menu) { m_popup = menu; }
    /// The extra state of the form saver: the layouts of both grids and whether it stays on top.
    void SaveState(TStream& stream) const;
    void LoadState(TStream& stream);
    bool StaysOnTop() const;
    void SetStaysOnTop(bool onTop);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildCellItems();
    void BuildDocItems();
    void CellGridButton(TProperty& item);
    void ShowAttributeCells(int attribute);
    void SelectCellByText(const QString& text);
    void TreeItemRenamed(QTreeWidgetItem* item);

    TCellInspector& m_owner;
    TCellControl* m_control = nullptr;
    bool m_marked = false;
    bool m_building = false;
    bool m_renaming = false;
    QTabWidget* pc_Switch;
    QComboBox* cb_CellSelection;
    QComboBox* cb_DocSelection;
    TObjectInspector* oi_CellInspector;
    TObjectInspector* oi_DocInspector;
    QTreeWidget* tv_Structure;
    QMenu* pm_Options;
    QMenu* m_popup = nullptr;
    QList<TProperty*> m_borderRows;
    QList<TProperty*> m_styleRows;
    QList<TProperty*> m_attributeRows;
    TProperty* m_headerRow = nullptr;
    TProperty* m_footerRow = nullptr;
};

} // namespace tessara::cells
