#include "cells/tabells/CellFormatBar.h"
#include "platform/core/Text.h"

#include "cells/tabells/CellCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/ToolFields.h"
#include "cells/view/CellControl.h"
#include "platform/core/Convert.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Widgets.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QToolBar>

#include <array>

namespace tessara::cells {
namespace {

/// The attributes of the attribute buttons, by tag.
constexpr std::array OutLineOfTag{olVerticalText, olHideText, olAutoSize, olLeft,
                                  olTop,          olBottom,   olRight};

void Group(QWidget* owner, std::initializer_list<QAction*> actions) {
    auto* group = new QActionGroup(owner);
    for (QAction* action : actions)
        group->addAction(action);
}

} // namespace

TCellFormatBar::TCellFormatBar(TTabellsWindow& main) : m_main(main) {
    const auto button = [&](QStringView name, QStringView text, QStringView icon,
                            std::function<void()> click) {
        return MakeAction(&main, {name, text, icon, {}, {}, true}, std::move(click));
    };
    sb_LeftText = button(u"sb_LeftText", u"По левому краю", u"format-justify-left",
                         [this] { HorzAlignmentClick(0); });
    sb_HorzCenter = button(u"sb_HorzCenter", u"По центру", u"format-justify-center",
                           [this] { HorzAlignmentClick(1); });
    sb_RightText = button(u"sb_RightText", u"По правому краю", u"format-justify-right",
                          [this] { HorzAlignmentClick(2); });
    sb_TopText = button(u"sb_TopText", u"По верхнему краю", u"align-vertical-top",
                        [this] { VertAlignmentClick(0); });
    sb_VertCenter = button(u"sb_VertCenter", u"По середине", u"align-vertical-center",
                           [this] { VertAlignmentClick(1); });
    sb_BottomText = button(u"sb_BottomText", u"По нижнему краю", u"align-vertical-bottom",
                           [this] { VertAlignmentClick(2); });
    const std::array<std::pair<QStringView, QStringView>, 7> attributes{{
        {u"sb_VerticalText", u"Вертикальный текст"},
        {u"sb_HideText", u"Скрытый текст"},
        {u"sb_AutoSize", u"Авто высота"},
        {u"sb_LeftBorder", u"Левая граница"},
        {u"sb_TopBorder", u"Верхняя граница"},
        {u"sb_BottomBorder", u"Нижняя граница"},
        {u"sb_RightBorder", u"Правая граница"},
    }};
    const std::array<QStringView, 7> attributeIcons{
        u"format-text-direction-vertical", u"view-hidden",           u"zoom-fit-height",
        u"format-border-set-left",         u"format-border-set-top", u"format-border-set-bottom",
        u"format-border-set-right"};
    for (int tag = 0; tag < 7; ++tag) {
        auto [name, text] = attributes[static_cast<size_t>(tag)];
        m_attributeButtons[static_cast<size_t>(tag)] =
            button(name, text, attributeIcons[static_cast<size_t>(tag)], [this, tag] {
                SetOutLinesClick(tag, m_attributeButtons[static_cast<size_t>(tag)]->isChecked());
            });
    }
    sb_VerticalText = m_attributeButtons[0];
    sb_HideText = m_attributeButtons[1];
    sb_AutoSize = m_attributeButtons[2];
    sb_LeftBorder = m_attributeButtons[3];
    sb_TopBorder = m_attributeButtons[4];
    sb_BottomBorder = m_attributeButtons[5];
    sb_RightBorder = m_attributeButtons[6];
    sb_Horizontal = button(u"sb_Horizontal", u"Разбиение по горизонтали", u"object-columns",
                           [this] { OrientationClick(0); });
    sb_Vertical = button(u"sb_Vertical", u"Разбиение по вертикали", u"object-rows",
                         [this] { OrientationClick(1); });
    sb_Header = button(u"sb_Header", u"Верхний колонтитул", u"go-top", [this] {
        if (m_main.CanEditDocument())
            m_main.ActiveCellControl()->Document().SetHeaderCell(m_main.ActiveCell()->Name());
        m_main.RefreshBars();
    });
    sb_BodyCell = button(u"sb_BodyCell", u"Поле документа", u"table", [this] {
        if (m_main.CanEditDocument())
            m_main.ActiveCellControl()->Document().SetBodyCell(m_main.ActiveCell()->Name());
        m_main.RefreshBars();
    });
    sb_Footer = button(u"sb_Footer", u"Нижний колонтитул", u"go-bottom", [this] {
        if (m_main.CanEditDocument())
            m_main.ActiveCellControl()->Document().SetFooterCell(m_main.ActiveCell()->Name());
        m_main.RefreshBars();
    });
    Group(&main, {sb_LeftText, sb_HorzCenter, sb_RightText});
    Group(&main, {sb_TopText, sb_VertCenter, sb_BottomText});
    Group(&main, {sb_Horizontal, sb_Vertical});

    ed_CellCount = Make<QLineEdit>(u"ed_CellCount");
    ed_CellCount->setToolTip(u"Число потомков"_s);
    ed_CellCount->setFixedWidth(40);
    m_countCommit = new TFieldCommit(
        ed_CellCount, [this](const QString& text) { CellCountAccept(text); },
        [this] {
            if (TCell* cell = m_main.ActiveCell())
                ed_CellCount->setText(QString::number(cell->CellCount()));
        });

    tb_CellFormat = MakeToolBar(u"tb_CellFormat");
    tb_CellFormat->setWindowTitle(u"Формат ячеек"_s);
    AddActions(tb_CellFormat,
               {sb_LeftText, sb_HorzCenter, sb_RightText, Separator, sb_TopText, sb_VertCenter,
                sb_BottomText, Separator, sb_VerticalText, sb_HideText, sb_AutoSize, Separator,
                sb_LeftBorder, sb_TopBorder, sb_BottomBorder, sb_RightBorder, Separator,
                sb_Horizontal, sb_Vertical});
    tb_CellFormat->addWidget(ed_CellCount);
    const TCellCommands& commands = main.CellCommands();
    AddActions(tb_CellFormat, {commands.sb_AddCell, commands.sb_Replicate, commands.sbDeleteCell,
                               Separator, sb_Header, sb_BodyCell, sb_Footer});
}

void TCellFormatBar::EnableForDocuments(bool hasDocuments) {
    for (QAction* action :
         {sb_LeftText, sb_HorzCenter, sb_RightText, sb_TopText, sb_VertCenter, sb_BottomText,
          sb_VerticalText, sb_HideText, sb_AutoSize, sb_LeftBorder, sb_TopBorder, sb_BottomBorder,
          sb_RightBorder, sb_Horizontal, sb_Vertical, sb_Header, sb_BodyCell, sb_Footer}) {
        action->setEnabled(hasDocuments);
        if (!hasDocuments)
            action->setChecked(false);
    }
    ed_CellCount->setEnabled(hasDocuments);
}

void TCellFormatBar::Clear() {
    ed_CellCount->clear();
}

void TCellFormatBar::Refresh(TCell& cell) {
    ed_CellCount->setText(QString::number(cell.CellCount()));
    sb_LeftText->setChecked(cell.HorzAlignment() == haLeft);
    sb_HorzCenter->setChecked(cell.HorzAlignment() == haCenter);
    sb_RightText->setChecked(cell.HorzAlignment() == haRight);
    sb_TopText->setChecked(cell.VertAlignment() == vaTop);
    sb_VertCenter->setChecked(cell.VertAlignment() == vaCenter);
    sb_BottomText->setChecked(cell.VertAlignment() == vaBottom);
    for (size_t tag = 0; tag < OutLineOfTag.size(); ++tag)
        m_attributeButtons[tag]->setChecked(cell.HasOutLine(OutLineOfTag[tag]));
    const TCellDocument& document = m_main.ActiveCellControl()->Document();
    const bool named = !cell.Name().isEmpty();
    sb_Header->setChecked(named && document.IsHeaderCell(cell));
    sb_Footer->setChecked(named && document.IsFooterCell(cell));
    sb_BodyCell->setChecked(document.BodyCell() == cell.Name());
    sb_Vertical->setChecked(cell.Orientation() == coVertical);
    sb_Horizontal->setChecked(cell.Orientation() == coHorizontal);
}

void TCellFormatBar::CommitPending() {
    m_countCommit->CommitPending();
}

void TCellFormatBar::CellCountAccept(const QString& text) {
    TCell* cell = m_main.CanEditDocument() ? m_main.ActiveCell() : nullptr;
    if (!cell)
        return;
    int count = StrToIntDef(text.trimmed(), -1);
    if (count == 1) {
        count = cell->CellCount() > 0 ? 0 : 2;
        ed_CellCount->setText(QString::number(count));
    }
    const int current = cell->CellCount();
    if (current > 0 && current < count) {
        for (int i = current; i < count; ++i)
            m_main.CellCommands().AddCellClick();
    } else if (count >= 0) {
        cell->SetCellCount(count);
    }
    m_main.RefreshBars();
}

void TCellFormatBar::HorzAlignmentClick(int tag) {
    if (m_main.CanEditDocument())
        m_main.ActiveCell()->SetHorzAlignment(tag == 1 ? haCenter : tag == 2 ? haRight : haLeft);
}

void TCellFormatBar::VertAlignmentClick(int tag) {
    if (m_main.CanEditDocument())
        m_main.ActiveCell()->SetVertAlignment(tag == 1 ? vaCenter : tag == 2 ? vaBottom : vaTop);
}

void TCellFormatBar::SetOutLinesClick(int tag, bool down) {
    if (!m_main.CanEditDocument() || tag < 0 || tag >= static_cast<int>(OutLineOfTag.size()))
        return;
    TCell& cell = *m_main.ActiveCell();
    const TCellOutLine item = OutLineOfTag[static_cast<size_t>(tag)];
    if (down)
        cell.IncludeOutLines(item);
    else
        cell.ExcludeOutLines(item);
}

void TCellFormatBar::OrientationClick(int tag) {
    if (m_main.CanEditDocument())
        m_main.ActiveCell()->SetOrientation(tag == 1 ? coVertical : coHorizontal);
}

} // namespace tessara::cells
