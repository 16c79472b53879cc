#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;

namespace tessara::cells {

class TCell;
class TTabellsWindow;

/// "Тест значения ячейки": the live value of the cell typed, or of the selected one.
class TTestCellWindow : public QWidget {
public:
    enum TMode { tmText, tmValue, tmEditValue };

    explicit TTestCellWindow(TTabellsWindow& main);

    void RefreshIfVisible();
    void Refresh();
    TMode Mode() const { return m_mode; }
    void SetMode(TMode mode);
    QString ShownValue() const;
    const QStringList& History() const { return m_history; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCell* Target() const;
    void NameChanged();
    void TakeSelectedName();

    TTabellsWindow& m_main;
    QComboBox* ed_CellName;
    QLabel* lb_CellValue;
    QMenu* pm_Menu;
    QStringList m_history;
    TCell* m_found = nullptr;
    TMode m_mode = tmText;
};

} // namespace tessara::cells
