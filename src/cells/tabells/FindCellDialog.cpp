#include "cells/tabells/FindCellDialog.h"
#include "platform/core/Text.h"

#include "cells/tabells/CellCommands.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace tessara::cells {

TFindCellDialog::TFindCellDialog(TCellCommands& commands, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_commands(commands) {
    setObjectName(u"dl_FindCell"_s);
    setWindowTitle(u"Найти"_s);
    ed_FindText = Make<QLineEdit>(u"ed_FindText");
    ed_FindText->setMinimumWidth(220);
    chk_WholeWord = Make<QCheckBox>(u"chk_WholeWord", u"Только &целиком"_s);
    chk_MatchCase = Make<QCheckBox>(u"chk_MatchCase", u"С учетом &регистра"_s);
    auto* btFindNext = Make<QPushButton>(u"btFindNext", u"Найти &далее"_s);
    btFindNext->setDefault(true);
    auto* btClose = Make<QPushButton>(u"btClose", u"Закрыть"_s);
    Row{
        Column{Form{{u"&Образец:"_s, ed_FindText}}, chk_WholeWord, chk_MatchCase, Stretch{}},
        Column{btFindNext, btClose, Stretch{}},
    }
        .AttachTo(this);
    Connect(btFindNext, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFindCellDialog::FindClick() {
    const TFindOptions options{ed_FindText->text(), chk_WholeWord->isChecked(),
                               chk_MatchCase->isChecked(), true};
    if (!options.Text.isEmpty() && !m_commands.Find(options))
        ShowNotice(u"Текст \"%1\" не найден"_s.arg(options.Text));
}

} // namespace tessara::cells
