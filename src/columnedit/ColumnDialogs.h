#pragma once

#include "columnedit/model/DivideRules.h"
#include "platform/api/ReportValues.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStatusBar;

/// The dialogs of a column's parameters and of its divider.
namespace tessara {
class TCoolGrid;
}

namespace tessara::columnedit {

/// "Параметры колонки": name=value pairs of one column.
class TParamsDlg : public QDialog {
public:
    explicit TParamsDlg(QWidget* parent = nullptr);

    /// Edits `values`, which are rewritten in the rows' order; false when cancelled.
    bool Execute(const Ref<IVariables>& values);
    TStaticSet& Rows() { return ssVariables; }

private:
    TStaticSet ssVariables;
    TCoolGrid* cgVariables;
    int m_counter = 0;
    bool m_loading = false;
};

/// "Параметры деления": the divisor and the rounding of a column, with a live test.
class TDivideDlg : public QDialog {
public:
    explicit TDivideDlg(QWidget* parent = nullptr);

    /// False when cancelled; the values change only on OK.
    bool Execute(int& divisor, int& skipPoint);
    QString ResultText() const;

private:
    void UpdateTest();
    void FillRounding();

    QComboBox* btnDivide;
    QComboBox* btnRound;
    QCheckBox* chkRound;
    QLineEdit* btnTest;
    QStatusBar* sbResult;
    TDivideState m_state;
    bool m_filling = false;
};

/// "Разыменовки": one of the lines of `lines` chosen by the user (a double click or OK); empty
/// when cancelled or when there is nothing to choose.
QString ChooseDereference(const QStringList& lines);

} // namespace tessara::columnedit
