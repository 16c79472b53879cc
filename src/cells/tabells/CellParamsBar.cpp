#include "cells/tabells/CellParamsBar.h"

#include "cells/model/CellPaths.h"
#include "cells/model/CellRecords.h"
#include "cells/model/Evaluation.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/ToolFields.h"
#include "cells/view/CellControl.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

namespace tessara::cells {

QStringList TCellParamsBar::OutTypeNames() {
    return {u"Обычный текст"_s,         u"Денежный формат"_s,
            u"Денежный (прописью)"_s,   u"Весовой формат"_s,
            u"Целое число"_s,           u"Дробное число"_s,
            u"Текущая дата (кратко)"_s, u"Полный формат даты"_s,
            u"Текущее время"_s,         u"Номер страницы"_s,
            u"Число страниц"_s,         u"Денежный (расчетный)"_s,
            u"Счетчик записей"_s,       u"Текст="_s,
            u"Денежный (c точкой)"_s};
}

QList<QIcon> TCellParamsBar::OutTypeIcons() {
    QList<QIcon> icons;
    for (QStringView name : {u"draw-text", u"format-currency", u"view-financial-account-checking",
                             u"measure", u"format-precision-less", u"format-precision-more",
                             u"view-calendar-day", u"view-calendar-month", u"clock", u"page-simple",
                             u"document-multiple", u"accessories-calculator",
                             u"format-list-ordered", u"text-field", u"view-financial-account-cash"})
        icons.append(Icon(name));
    return icons;
}

TCellParamsBar::TCellParamsBar(TTabellsWindow& main) : m_main(main) {
    ed_CellName = MakeEditableCombo(u"ed_CellName", u"Имя ячейки"_s);
    ed_CellName->setMinimumWidth(130);
    ed_CellFormula = Make<QLineEdit>(u"ed_CellFormula");
    ed_CellFormula->setMinimumWidth(180);
    ed_CellFormula->setPlaceholderText(u"Формула"_s);
    ed_CellFormula->setToolTip(u"Формула"_s);
    ed_CellFormat = Make<QLineEdit>(u"ed_CellFormat");
    ed_CellFormat->setMinimumWidth(150);
    ed_CellFormat->setPlaceholderText(u"Формат"_s);
    ed_CellFormat->setToolTip(u"Формат"_s);
    ed_CellFormatBrackets =
        ed_CellFormat->addAction(Icon(u"code-context"), QLineEdit::TrailingPosition);
    ed_CellFormatBrackets->setObjectName(u"ed_CellFormatBrackets"_s);
    ed_CellFormatBrackets->setToolTip(u"Скобки"_s);
    QObject::connect(ed_CellFormatBrackets, &QAction::triggered, ed_CellFormat, [this] {
        const QString selected = ed_CellFormat->selectedText();
        ed_CellFormat->insert(u"<"_s + selected + u">"_s);
        ed_CellFormat->setFocus();
        ed_CellFormat->setModified(true);
    });
    cb_OutText = Make<QComboBox>(u"cb_OutText");
    const QStringList outTypes = OutTypeNames();
    const QList<QIcon> outTypeIcons = OutTypeIcons();
    for (qsizetype type = 0; type < outTypes.size(); ++type)
        cb_OutText->addItem(outTypeIcons.value(type), outTypes[type]);
    cb_OutText->setToolTip(u"Тип вывода"_s);
    // The list is as wide as the box: room for the longest text beside its picture and the arrow.
    int longest = 0;
    for (const QString& type : outTypes)
        longest = std::max(longest, cb_OutText->fontMetrics().horizontalAdvance(type));
    cb_OutText->setMinimumWidth(longest + cb_OutText->iconSize().width() +
                                8 * cb_OutText->fontMetrics().averageCharWidth());

    m_commits.append(new TFieldCommit(
        ed_CellName->lineEdit(),
        [this](const QString& text) {
            if (m_main.CanEditDocument())
                m_main.ActiveCellControl()->CurrentCell().SetName(text);
            m_main.RefreshBars();
        },
        [this] {
            if (TCell* cell = m_main.ActiveCell())
                ed_CellName->setEditText(cell->Name());
        }));
    QObject::connect(ed_CellName, &QComboBox::activated, ed_CellName, [this](int index) {
        Guard([&] { ChooseBookmark(ed_CellName->itemText(index)); });
    });
    // The list of bookmarks is filled each time it opens.
    OnPress(ed_CellName, [this] { FillBookmarks(); });

    m_commits.append(new TFieldCommit(
        ed_CellFormula,
        [this](const QString& text) {
            if (!m_main.CanEditDocument())
                return;
            const QString formula = UnescapeOneLine(text);
            CheckFormula(*m_main.ActiveCell(), formula);
            m_main.ActiveCell()->SetFormula(formula);
        },
        [this] {
            if (TCell* cell = m_main.ActiveCell())
                ed_CellFormula->setText(EscapeToOneLine(cell->Formula()));
        }));
    m_commits.append(new TFieldCommit(
        ed_CellFormat,
        [this](const QString& text) {
            if (m_main.CanEditDocument())
                m_main.ActiveCell()->SetFormat(UnescapeOneLine(text));
        },
        [this] {
            if (TCell* cell = m_main.ActiveCell())
                ed_CellFormat->setText(EscapeToOneLine(cell->Format()));
        }));
    QObject::connect(cb_OutText, &QComboBox::currentIndexChanged, cb_OutText, [this](int index) {
        if (m_main.CanEditDocument() && index >= 0)
            Guard([&] { m_main.ActiveCell()->SetOutType(static_cast<TCellOutType>(index)); });
    });

    const auto step = [&](QStringView name, QStringView text, QStringView icon, int tag) {
        return MakeAction(&main, {name, text, icon}, [this, tag] { NavigatorClick(tag); });
    };
    sb_First = step(u"sb_First", u"Первая запись", u"go-first", 0);
    sb_Prior = step(u"sb_Prior", u"Предыдущая запись", u"go-previous", 1);
    sb_Next = step(u"sb_Next", u"Следующая запись", u"go-next", 2);
    sb_Last = step(u"sb_Last", u"Последняя запись", u"go-last", 3);
    sb_Insert = step(u"sb_Insert", u"Вставить запись", u"list-add", 4);
    sb_Delete = step(u"sb_Delete", u"Удалить запись", u"list-remove", 5);

    tb_CellParams = MakeToolBar(u"tb_CellParams");
    tb_CellParams->setWindowTitle(u"Параметры ячеек"_s);
    tb_CellParams->addWidget(ed_CellName);
    tb_CellParams->addWidget(ed_CellFormula);
    tb_CellParams->addWidget(ed_CellFormat);
    tb_CellParams->addWidget(cb_OutText);
    AddActions(tb_CellParams,
               {Separator, sb_First, sb_Prior, sb_Next, sb_Last, sb_Insert, sb_Delete});
}

void TCellParamsBar::EnableForDocuments(bool hasDocuments) {
    for (QWidget* field :
         std::initializer_list<QWidget*>{ed_CellName, ed_CellFormula, ed_CellFormat, cb_OutText})
        field->setEnabled(hasDocuments);
    for (QAction* action : {sb_First, sb_Prior, sb_Next, sb_Last, sb_Insert, sb_Delete})
        action->setEnabled(hasDocuments);
}

void TCellParamsBar::Clear() {
    ed_CellName->setEditText({});
    ed_CellFormula->clear();
    ed_CellFormat->clear();
    cb_OutText->setCurrentIndex(-1);
}

void TCellParamsBar::EnableName(bool enabled) {
    ed_CellName->setEnabled(enabled);
}

void TCellParamsBar::Refresh(TCell& cell) {
    ed_CellName->setEditText(cell.Name());
    ed_CellFormula->setText(EscapeToOneLine(cell.Formula()));
    ed_CellFormat->setText(EscapeToOneLine(cell.Format()));
    cb_OutText->setCurrentIndex(cell.OutType());
    RefreshNavigator(cell);
}

void TCellParamsBar::CommitPending() {
    for (TFieldCommit* commit : m_commits)
        commit->CommitPending();
}

void TCellParamsBar::RefreshNavigator(TCell& cell) {
    TCell* owner = cell.ClusterOwner();
    sb_First->setEnabled(owner && !Bof(*owner));
    sb_Prior->setEnabled(owner && !Bof(*owner));
    sb_Next->setEnabled(owner && !Eof(*owner));
    sb_Last->setEnabled(owner && !Eof(*owner));
    sb_Insert->setEnabled(owner);
    sb_Delete->setEnabled(owner && GetRecordCount(*owner) > 0);
}

void TCellParamsBar::NavigatorClick(int tag) {
    if (!m_main.CanEditDocument())
        return;
    TCell* owner = m_main.ActiveCellControl()->CurrentCell().ClusterOwner();
    if (!owner)
        return;
    switch (tag) {
    case 0:
        First(*owner);
        break;
    case 1:
        Prior(*owner);
        break;
    case 2:
        Next(*owner);
        break;
    case 3:
        Last(*owner);
        break;
    case 4:
        InsertRecord(*owner);
        break;
    case 5:
        DeleteRecord(*owner);
        break;
    default:
        break;
    }
    sb_First->setEnabled(!Bof(*owner));
    sb_Prior->setEnabled(!Bof(*owner));
    sb_Next->setEnabled(!Eof(*owner));
    sb_Last->setEnabled(!Eof(*owner));
    sb_Delete->setEnabled(!(Bof(*owner) && Eof(*owner)));
}

void TCellParamsBar::FillBookmarks() {
    const QString text = ed_CellName->currentText();
    ed_CellName->clear();
    if (m_main.CanEditDocument()) {
        QStringList tabs = GetTabList(m_main.ActiveCellControl()->CurrentCell());
        tabs.removeAll(QString());
        ed_CellName->addItems(tabs);
    }
    ed_CellName->setEditText(text);
}

void TCellParamsBar::ChooseBookmark(const QString& tab) {
    if (!m_main.CanEditDocument())
        return;
    TCellControl& control = *m_main.ActiveCellControl();
    TCell* found = control.CurrentCell().FindByTab(tab);
    if (!found)
        throw Exception(u"Ячейка с закладкой \"%1\" не найдена"_s.arg(tab));
    control.SelectCellAt(found);
}

} // namespace tessara::cells
