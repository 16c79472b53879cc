#pragma once

#include "cells/model/CellBorder.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tessara::cells {

class TCell;
class TCellControl;

/// The masks offered by output type, kept in Tabells.ini. A typed mask joins its list.
class TMaskLists {
public:
    enum TList { mlNone = -1, mlFloat, mlMoney, mlDateTime };

    TMaskLists();
    static TList ListOf(int outType);
    QStringList Items(TList list) const;
    void Add(TList list, const QString& mask);
    /// Writes every list back, as keys "0", "1", ...
    void Save() const;

private:
    QStringList m_lists[3];
};

/// "Формат ячеек": the whole of the selected cell in one dialog.
class TCellFormatDialog : public QDialog {
public:
    TCellFormatDialog(TCellControl& control, QWidget* parent = nullptr);
    ~TCellFormatDialog() override;

    void accept() override;

private:
    void ShowCell();
    /// The current mask list follows the output type; the typed mask joins the old list.
    void OutTypeChanged();
    void ShowBorderType();
    void ChoosePicture();
    /// What OK stores; false when the name was refused.
    bool Apply();

    TCellControl& m_control;
    TCell& m_cell;
    TCellBorders m_borders;
    bool m_pictureChanged = false;
    bool m_settingButtons = false;
    QImage m_picture;
    TMaskLists m_masks;
    TMaskLists::TList m_currentList = TMaskLists::mlNone;
    int m_initialChildren = 0;

    QTabWidget* pctlCellFormat;
    QSpinBox* edtChilds;
    QButtonGroup* rgOrientation;
    QLabel* lb_CellPath;
    QLineEdit* ed_Name;
    QButtonGroup* rg_BrowseType;
    QPlainTextEdit* mm_Text;
    QPlainTextEdit* edtFormat;
    QPlainTextEdit* edtFormula;
    QListWidget* cb_OutText;
    QListWidget* rgAggregate;
    QComboBox* cb_Mask;
    QComboBox* cboxVertAlignment;
    QComboBox* cboxHorzAlignment;
    QList<QCheckBox*> cg_OutLines;
    QCheckBox* chboxLeft;
    QCheckBox* chboxRight;
    QCheckBox* chboxTop;
    QCheckBox* chboxBottom;
    QButtonGroup* sb_Lines;
    QButtonGroup* rg_Borders;
    QLabel* imCellImage;
    QCheckBox* chboxStretch;
};

} // namespace tessara::cells
