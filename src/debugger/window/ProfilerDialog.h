#pragma once

#include "debugger/model/Profile.h"

#include <QDialog>

class QTableWidget;
class QToolButton;

namespace tessara::debugger {

/// The results of a profiled run: the call tree, packed or whole, and the flat list.
class TfrmProfDlg : public QDialog {
public:
    TfrmProfDlg(TProfileTables tables, QWidget* parent);

    /// The tree grid's rows as shown: packed or whole.
    std::vector<TProfileRow>& ShownTree();
    /// Opens or closes the node of a row of the shown tree.
    void ToggleNode(int row);

private:
    void FillTree();
    void FillPlain();
    /// The name and figures of a row, right of its node column.
    void FillCells(QTableWidget& grid, int index, const TProfileRow& row) const;
    void SaveReport();
    QString TicksText(qint64 ticks) const;

    TProfileTables m_tables;
    QTableWidget* cgTree;
    QTableWidget* cgPlain;
    QToolButton* btTree;
    QToolButton* btPack;
    QToolButton* btSec;
};

} // namespace tessara::debugger
