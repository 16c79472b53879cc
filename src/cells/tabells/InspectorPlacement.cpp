#include "cells/tabells/InspectorPlacement.h"
#include "platform/core/Text.h"

#include "cells/tabells/CellInspector.h"
#include "cells/tabells/TabellsWindow.h"
#include "platform/ui/Actions.h"

#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>

namespace tessara::cells {
namespace {

Qt::DockWidgetArea AreaOf(int alignment) {
    switch (alignment) {
    case TInspectorPlacement::alTop:
        return Qt::TopDockWidgetArea;
    case TInspectorPlacement::alBottom:
        return Qt::BottomDockWidgetArea;
    case TInspectorPlacement::alRight:
        return Qt::RightDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

bool Horizontal(int alignment) {
    return alignment == TInspectorPlacement::alTop || alignment == TInspectorPlacement::alBottom;
}

} // namespace

TInspectorPlacement::TInspectorPlacement(TTabellsWindow& main) : m_main(main) {
    dk_Inspector = new QDockWidget(u"Параметры объектов"_s, &main);
    dk_Inspector->setObjectName(u"dk_Inspector"_s);
    dk_Inspector->setWidget(&main.Inspector().InspectorForm());
    dk_Inspector->hide();
    main.addDockWidget(Qt::LeftDockWidgetArea, dk_Inspector);
    dk_Inspector->setFloating(true);
    QObject::connect(dk_Inspector, &QDockWidget::topLevelChanged, dk_Inspector, [this](bool top) {
        m_docked = !top && dk_Inspector->isVisible();
        sb_CellInspector->setChecked(m_docked);
        m_main.Inspector().SetPopupMenu(m_docked ? pm_InspAlign : nullptr);
    });

    sb_CellInspector = MakeAction(
        &main, {u"sb_CellInspector", u"Инспектор объектов", u"document-properties", {}, {}, true},
        [this] { ButtonClick(); });
    pm_InspAlign = new QMenu(&main);
    pm_InspAlign->setObjectName(u"pm_InspAlign"_s);
    auto* group = new QActionGroup(pm_InspAlign);
    const std::pair<QStringView, int> items[] = {
        {u"Слева", alLeft}, {u"Справа", alRight}, {u"Сверху", alTop}, {u"Снизу", alBottom}};
    for (auto [text, alignment] : items) {
        QAction* item = pm_InspAlign->addAction(text.toString());
        item->setObjectName(u"mi_InspAlign%1"_s.arg(alignment));
        item->setCheckable(true);
        item->setData(alignment);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, pm_InspAlign,
                         [this, alignment] { SetInspectorAlign(alignment); });
    }
    pm_InspAlign->addSeparator();
    QAction* undock = pm_InspAlign->addAction(u"Убрать"_s);
    undock->setObjectName(u"mi_UndockInspector"_s);
    QObject::connect(undock, &QAction::triggered, pm_InspAlign, [this] {
        SetInspectorDocked(false);
        dk_Inspector->hide();
    });
    CheckAlignItem();
}

void TInspectorPlacement::SetToggle(bool toggle) {
    m_toggle = toggle;
    sb_CellInspector->setCheckable(toggle);
}

void TInspectorPlacement::SetInspectorDocked(bool on) {
    if (on == m_docked)
        return;
    if (on) {
        if (m_alignment == alNone)
            m_alignment = alLeft;
        m_docked = true;
        Dock();
        m_main.Inspector().SetPopupMenu(pm_InspAlign);
    } else {
        m_savedSize = Horizontal(m_alignment) ? dk_Inspector->height() : dk_Inspector->width();
        m_docked = false;
        dk_Inspector->setFloating(true);
        m_main.Inspector().SetPopupMenu(nullptr);
    }
    sb_CellInspector->setChecked(m_docked);
}

void TInspectorPlacement::Dock() {
    dk_Inspector->setFloating(false);
    m_main.addDockWidget(AreaOf(m_alignment), dk_Inspector);
    if (m_savedSize > 0) {
        m_main.resizeDocks({dk_Inspector}, {m_savedSize},
                           Horizontal(m_alignment) ? Qt::Vertical : Qt::Horizontal);
    }
    dk_Inspector->show();
}

void TInspectorPlacement::SetInspectorAlign(int alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    CheckAlignItem();
    if (m_docked)
        Dock();
}

void TInspectorPlacement::Restore(int size, int alignment) {
    m_savedSize = size > 0 ? size : 0;
    m_alignment = alignment >= alTop && alignment <= alRight ? alignment : alLeft;
    CheckAlignItem();
}

void TInspectorPlacement::CheckAlignItem() {
    for (QAction* item : pm_InspAlign->actions()) {
        if (item->isCheckable())
            item->setChecked(item->data().toInt() == m_alignment);
    }
}

void TInspectorPlacement::ButtonClick() {
    if (m_toggle) {
        SetInspectorDocked(sb_CellInspector->isChecked());
        if (!m_docked)
            dk_Inspector->hide();
    } else {
        dk_Inspector->show();
        dk_Inspector->raise();
    }
    m_main.Inspector().FocusInspector();
}

void TInspectorPlacement::MenuClick() {
    if (!m_toggle) {
        dk_Inspector->show();
        dk_Inspector->raise();
        dk_Inspector->activateWindow();
    } else if (!m_docked) {
        SetInspectorDocked(true);
    }
    m_main.Inspector().FocusInspector();
}

} // namespace tessara::cells
