#include "cells/tabells/RootFormatDialog.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/view/CellControl.h"
#include "platform/core/SldUtils.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace tessara::cells {
namespace {

QSpinBox* Spin(QStringView name, int minimum = -100000) {
    auto* spin = Make<QSpinBox>(name);
    spin->setRange(minimum, MaxCellExtent);
    return spin;
}

} // namespace

TRootFormatDialog::TRootFormatDialog(TCellControl& control, QWidget* parent)
    : QDialog(parent), m_control(control) {
    setObjectName(u"fm_RootFormat"_s);
    setWindowTitle(u"Параметры документа"_s);
    TCellDocument& document = control.Document();
    pc_DocFormat = Make<QTabWidget>(u"pc_DocFormat");
    const auto pickRow = [&](QLineEdit*& edit, QStringView editName, QStringView buttonName) {
        edit = Make<QLineEdit>(editName);
        auto* button = Make<QPushButton>(buttonName, u"Выбрать текущую ячейку"_s);
        connect(button, &QPushButton::clicked, this,
                [this, edit] { edit->setText(m_control.CurrentCell().Name()); });
        return Row{LayoutItem(edit).Grow(), button};
    };
    pc_DocFormat->addTab(
        Column{Group{u"Верхний колонтитул"_s, pickRow(edtHeader, u"edtHeader", u"butHeader")},
               Group{u"Нижний колонтитул"_s, pickRow(edtFooter, u"edtFooter", u"butFooter")},
               Group{u"Поле документа"_s, pickRow(edtBody, u"edtBody", u"butBody")}, Stretch{}}
            .ToWidget(),
        u"Колонтитулы"_s);

    edtTop = Spin(u"edtTop");
    edtBottom = Spin(u"edtBottom");
    edtLeft = Spin(u"edtLeft");
    edtRight = Spin(u"edtRight");
    chboxTop = Make<QCheckBox>(u"chboxTop", u"верхние"_s);
    chboxBottom = Make<QCheckBox>(u"chboxBottom", u"нижние"_s);
    chboxFirstTop = Make<QCheckBox>(u"chboxFirstTop", u"верхний колонтитул первой страницы"_s);
    chboxLastBottom =
        Make<QCheckBox>(u"chboxLastBottom", u"нижний колонтитул последней страницы"_s);
    rgOrientation = new QButtonGroup(this);
    auto* portrait = Make<QRadioButton>(u"rgOrientation0", u"книжная "_s);
    auto* landscape = Make<QRadioButton>(u"rgOrientation1", u"альбомная"_s);
    rgOrientation->addButton(portrait, 0);
    rgOrientation->addButton(landscape, 1);
    lb_PageBreakers = Make<QListWidget>(u"lb_PageBreakers");
    pc_DocFormat->addTab(
        Column{Row{Group{u"Поля"_s, Form{{u"Верхнее:"_s, edtTop},
                                         {u"Нижнее:"_s, edtBottom},
                                         {u"Левое:"_s, edtLeft},
                                         {u"Правое"_s, edtRight}}},
                   Column{Group{u"Колонтитулы"_s,
                                Column{chboxTop, chboxBottom, chboxFirstTop, chboxLastBottom}},
                          Group{u"Ориентация страницы"_s, Row{portrait, landscape}}}},
               u"Ячейки с атрибутом \"конец страницы\":"_s, LayoutItem(lb_PageBreakers).Grow()}
            .ToWidget(),
        u"Параметры страницы"_s);

    edtWidth = Spin(u"edtWidth", MinRootExtent);
    edtHeight = Spin(u"edtHeight", MinRootExtent);
    pc_DocFormat->addTab(
        Column{Form{{u"Ширина:"_s, edtWidth}, {u"Высота:"_s, edtHeight}}, Stretch{}}.ToWidget(),
        u"Размеры"_s);
    ed_PackageFileName = Make<QLineEdit>(u"ed_PackageFileName");
    pc_DocFormat->addTab(
        Column{Form{{u"Имя в пакете:"_s, ed_PackageFileName}}, Stretch{}}.ToWidget(),
        u"Пакетные параметры"_s);
    EnablePackagePage(false, {});
    Column{LayoutItem(pc_DocFormat).Grow(), OkCancel{}}.AttachTo(this);
    resize(480, 360);

    edtHeader->setText(document.HeaderCell());
    edtFooter->setText(document.FooterCell());
    edtBody->setText(document.BodyCell());
    edtWidth->setValue(document.Root().Width());
    edtHeight->setValue(document.Root().Height());
    const TPageParameters& page = document.PageParameters();
    edtTop->setValue(page.TopBorder);
    edtBottom->setValue(page.BottomBorder);
    edtLeft->setValue(page.LeftBorder);
    edtRight->setValue(page.RightBorder);
    (page.Orientation == poLandscape ? landscape : portrait)->setChecked(true);
    chboxTop->setChecked(page.PrintOptions.testFlag(poHeader));
    chboxBottom->setChecked(page.PrintOptions.testFlag(poFooter));
    chboxFirstTop->setChecked(page.PrintOptions.testFlag(poFirstPageHeader));
    chboxLastBottom->setChecked(page.PrintOptions.testFlag(poLastPageFooter));
    document.Root().ForEach([this](TCell& cell) {
        if (cell.HasOutLine(olPageBreaker))
            lb_PageBreakers->addItem(IfEmpty(cell.Name(), GetCellPath(cell)));
    });
}

void TRootFormatDialog::EnablePackagePage(bool enabled, const QString& fileName) {
    pc_DocFormat->setTabEnabled(3, enabled);
    ed_PackageFileName->setText(enabled ? fileName : QString());
}

bool TRootFormatDialog::PackagePageEnabled() const {
    return pc_DocFormat->isTabEnabled(3);
}

QString TRootFormatDialog::PackageFileName() const {
    return ed_PackageFileName->text();
}

void TRootFormatDialog::accept() {
    TCellDocument& document = m_control.Document();
    const TDocumentUpdate update(&document);
    // Names that the document does not hold are dropped; an empty one removes the cell.
    if (edtHeader->text() != document.HeaderCell() &&
        (edtHeader->text().isEmpty() || document.FindCell(edtHeader->text())))
        document.SetHeaderCell(edtHeader->text());
    if (edtFooter->text() != document.FooterCell() &&
        (edtFooter->text().isEmpty() || document.FindCell(edtFooter->text())))
        document.SetFooterCell(edtFooter->text());
    if (edtBody->text() != document.BodyCell() && document.FindCell(edtBody->text()))
        document.SetBodyCell(edtBody->text());
    document.Root().SetWidth(edtWidth->value());
    document.Root().SetHeight(edtHeight->value());
    TPageParameters page = document.PageParameters();
    page.TopBorder = edtTop->value();
    page.BottomBorder = edtBottom->value();
    page.LeftBorder = edtLeft->value();
    page.RightBorder = edtRight->value();
    page.Orientation = rgOrientation->checkedId() == 1 ? poLandscape : poPortrait;
    page.PrintOptions.setFlag(poHeader, chboxTop->isChecked());
    page.PrintOptions.setFlag(poFooter, chboxBottom->isChecked());
    page.PrintOptions.setFlag(poFirstPageHeader, chboxFirstTop->isChecked());
    page.PrintOptions.setFlag(poLastPageFooter, chboxLastBottom->isChecked());
    document.SetPageParameters(page);
    document.SetModified(true);
    QDialog::accept();
}

} // namespace tessara::cells
