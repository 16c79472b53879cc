#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace tessara::cells {

class TCellControl;

/// "Параметры документа": header, body and footer cells, margins, orientation and size.
class TRootFormatDialog : public QDialog {
public:
    TRootFormatDialog(TCellControl& control, QWidget* parent = nullptr);

    /// The page of the name in a package, which is off unless package commands are offered.
    void EnablePackagePage(bool enabled, const QString& fileName);
    QString PackageFileName() const;
    bool PackagePageEnabled() const;

    void accept() override;

private:
    TCellControl& m_control;
    QTabWidget* pc_DocFormat;
    QLineEdit* edtHeader;
    QLineEdit* edtFooter;
    QLineEdit* edtBody;
    QSpinBox* edtTop;
    QSpinBox* edtBottom;
    QSpinBox* edtLeft;
    QSpinBox* edtRight;
    QCheckBox* chboxTop;
    QCheckBox* chboxBottom;
    QCheckBox* chboxFirstTop;
    QCheckBox* chboxLastBottom;
    QButtonGroup* rgOrientation;
    QListWidget* lb_PageBreakers;
    QSpinBox* edtWidth;
    QSpinBox* edtHeight;
    QLineEdit* ed_PackageFileName;
};

} // namespace tessara::cells
