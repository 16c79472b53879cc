#pragma once

#include <QDialog>

class QTableWidget;

namespace tessara::debugger {

class TfmUlxDebugger;

/// The watch expressions of the active program, whether each is on, and the values that the
/// host last told. The last row takes a new expression.
class TfmWatches : public QDialog {
public:
    explicit TfmWatches(TfmUlxDebugger* main);

    /// Shows the watches of `progId`; 0 shows none and takes no new ones.
    void SetScope(int progId);
    void Refresh();
    /// The recent expressions, newest first, at most 10.
    const QStringList& PickList() const { return m_pickList; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CellChanged(int row, int column);
    void CellDoubleClicked(int row, int column);
    void EditValue(int row);
    int CurrentWatch() const;

    TfmUlxDebugger* m_main;
    QTableWidget* m_grid;
    int m_scope = 0;
    bool m_filling = false;
    QStringList m_pickList;
};

} // namespace tessara::debugger
