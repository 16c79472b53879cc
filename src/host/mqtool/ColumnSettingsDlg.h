#pragma once

#include "platform/api/ModalTranslation.h"
#include "platform/com/ComObject.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace tessara::host {

/// "Настройка колонок": the columns of a report in the order it shows them, each with its
/// shown flag, sorting and grouping; the two filters and the hide-data flag of the table. It
/// works on a copy and builds the result from it on OK.
class TColumnSettingsDlg : public QDialog {
public:
    TColumnSettingsDlg(const Ref<ITableInfoX>& columns, QWidget* parent = nullptr);

    /// The edited copy, its columns in the order shown.
    Ref<ITableInfoX> Result() const;
    QTableWidget& Columns() const { return *cgColumns; }
    /// Moves the current column up (-1) or down (1).
    void MoveCurrent(int step);

private:
    void Fill();

    Ref<ITableInfoX> m_source;
    QTableWidget* cgColumns;
    QLineEdit* edFilter;
    QLineEdit* edPreFilter;
    QCheckBox* chkHideData;
};

/// The dialog object that the editors create by class identifier.
class TModalTranslation : public Implements<TComObject, IModalTranslation> {
public:
    Ref<ITableInfoX> Execute(const Ref<ITableInfoX>& columns, const Ref<IUnknown>& mapper) override;
    void Settle(const Ref<ITableInfoX>& columns, int flags) override;
};

} // namespace tessara::host
