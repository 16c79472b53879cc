#pragma once

#include "editors/fixededit/rows/RowTree.h"

#include <QDialog>

class QTableWidget;

namespace tessara::fixededit {

class TStaticTmpEditor;

/// The compact expression of the ticked rows: each run of rows with one sign as "+first:last",
/// without a "+" in front of the whole. `signs` holds 1, -1 or 0 for each row.
QString BuildRowsExpression(const std::vector<int>& signs);

/// "Выбор строк из которых складывается сумма": ticks, row by row, which rows a total adds or
/// subtracts. Rows that other totals use, and the row itself, cannot be ticked.
class TMultiRowRoundDlg : public QDialog {
public:
    explicit TMultiRowRoundDlg(TStaticTmpEditor& editor);

    /// True with the new expression when the user closes with OK.
    bool Execute(QString& expression, int row);

    QTableWidget& Rows() const { return *cgRound; }

private:
    void Fill(int row);
    void SignChanged(int row, int column);
    /// An added row in red, a subtracted one in blue, both in bold, as the row being edited.
    void PaintSign(int row);

    TStaticTmpEditor& m_editor;
    TRowTree m_tree;
    QTableWidget* cgRound;
    bool m_filling = false;
    int m_row = -1;
};

} // namespace tessara::fixededit
