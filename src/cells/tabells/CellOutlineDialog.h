#pragma once

#include <QDialog>

class QListWidget;

namespace tessara::cells {

class TCell;
class TCellControl;

/// "Аттрибут": the cells that have one attribute. Those unchecked on OK lose it.
class TCellOutlineDialog : public QDialog {
public:
    /// Lists every cell of the control's document with the attribute, which counts from 0.
    TCellOutlineDialog(TCellControl* control, int attribute, QWidget* parent = nullptr);

    bool IsEmpty() const;
    /// The highlighted cell; null when there is none.
    TCell* ChosenCell() const;
    QListWidget& List() const { return *CheckListBox; }

    void accept() override;

private:
    TCellControl* m_control;
    int m_attribute;
    QListWidget* CheckListBox;
};

} // namespace tessara::cells
