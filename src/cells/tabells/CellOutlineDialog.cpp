#include "cells/tabells/CellOutlineDialog.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/view/CellControl.h"
#include "platform/core/SldUtils.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QListWidget>

namespace tessara::cells {
namespace {

TCell* CellOf(const QListWidgetItem* item) {
    return item ? static_cast<TCell*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

TCellOutlineDialog::TCellOutlineDialog(TCellControl* control, int attribute, QWidget* parent)
    : QDialog(parent), m_control(control), m_attribute(attribute) {
    setObjectName(u"fm_CellOutline"_s);
    setWindowTitle(OutLineNames().value(attribute));
    CheckListBox = Make<QListWidget>(u"CheckListBox");
    CheckListBox->setSortingEnabled(true);
    Column{LayoutItem(CheckListBox).Grow(), OkCancel{}}.AttachTo(this);
    resize(320, 360);
    if (control) {
        const auto flag = static_cast<TCellOutLine>(1U << attribute);
        control->Root().ForEach([&](TCell& cell) {
            if (!cell.HasOutLine(flag))
                return;
            auto* item = new QListWidgetItem(IfEmpty(cell.Name(), GetCellPath(cell)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            item->setData(Qt::UserRole, QVariant::fromValue<void*>(&cell));
            CheckListBox->addItem(item);
        });
    }
    (new TFormSaver(this, u"Tabells\\Forms"_s, foPlacement, u"Default"_s))->Load();
}

bool TCellOutlineDialog::IsEmpty() const {
    return CheckListBox->count() == 0;
}

TCell* TCellOutlineDialog::ChosenCell() const {
    return CellOf(CheckListBox->currentItem());
}

void TCellOutlineDialog::accept() {
    if (m_control) {
        const auto flag = static_cast<TCellOutLine>(1U << m_attribute);
        const TDocumentUpdate update(&m_control->Document());
        for (int i = 0; i < CheckListBox->count(); ++i) {
            QListWidgetItem* item = CheckListBox->item(i);
            if (item->checkState() == Qt::Checked)
                CellOf(item)->IncludeOutLines(flag);
            else
                CellOf(item)->ExcludeOutLines(flag);
        }
    }
    QDialog::accept();
}

} // namespace tessara::cells
