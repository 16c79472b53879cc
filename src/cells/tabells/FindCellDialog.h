#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tessara::cells {

class TCellCommands;

/// Looks for the text of a leaf after the selected cell, in document order.
class TFindCellDialog : public QDialog {
public:
    TFindCellDialog(TCellCommands& commands, QWidget* parent);

private:
    void FindClick();

    TCellCommands& m_commands;
    QLineEdit* ed_FindText;
    QCheckBox* chk_WholeWord;
    QCheckBox* chk_MatchCase;
};

} // namespace tessara::cells
