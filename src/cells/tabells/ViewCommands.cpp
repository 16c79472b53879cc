#include "cells/tabells/ViewCommands.h"
#include "platform/core/Text.h"

#include "cells/model/GlobalContainer.h"
#include "cells/tabells/CellFormatBar.h"
#include "cells/tabells/CellParamsBar.h"
#include "cells/tabells/InspectorPlacement.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/TestCellWindow.h"
#include "cells/tabells/TextFormatBar.h"
#include "platform/ui/Actions.h"

#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace tessara::cells {

TViewCommands::TViewCommands(TTabellsWindow& main) : m_main(main) {
    const auto toggle = [&](QStringView name, QStringView text, QWidget* bar) {
        QAction* item = nullptr;
        item = MakeAction(&main, {name, text, {}, {}, {}, true},
                          [this, bar] { SetBarVisible(bar, ItemOf(bar)->isChecked()); });
        item->setChecked(true);
        return item;
    };
    mi_WorkSpace =
        MakeAction(&main, {u"mi_WorkSpace", u"&Разметка границ", u"view-grid", {}, {}, true},
                   [] { SetShowBoundaries(!ShowBoundaries()); });
    mi_TextToolsVisible =
        toggle(u"mi_TextToolsVisible", u"Формат &текста", main.TextBar().tb_TextFormat);
    mi_CellToolsVisible =
        toggle(u"mi_CellToolsVisible", u"Формат &ячеек", main.CellBar().tb_CellFormat);
    mi_ParamToolsVisible =
        toggle(u"mi_ParamToolsVisible", u"&Параметры ячеек", main.ParamsBar().tb_CellParams);
    mi_AppStatusVisible = toggle(u"mi_AppStatusVisible", u"&Строка состояния", main.statusBar());
    mi_CellInspector = MakeAction(
        &main, {u"mi_CellInspector", u"&Инспектор объектов", u"document-properties", u"F11"},
        [this] { m_main.InspectorPlacement().MenuClick(); });
    mi_CellTest = MakeAction(
        &main, {u"mi_CellTest", u"&Значение ячейки", u"view-list-details", u"F12"}, [this] {
            m_main.TestCell().show();
            m_main.TestCell().raise();
        });
    // A bar closed from its own context menu unchecks its item.
    for (QToolBar* bar : {main.TextBar().tb_TextFormat, main.CellBar().tb_CellFormat,
                          main.ParamsBar().tb_CellParams}) {
        QObject::connect(bar, &QToolBar::visibilityChanged, bar, [this, bar](bool visible) {
            if (!m_main.isMinimized() && m_main.isVisible())
                ItemOf(bar)->setChecked(visible);
        });
    }
}

void TViewCommands::FillViewMenu(QMenu& menu) {
    AddActions(&menu, {mi_WorkSpace, Separator, mi_TextToolsVisible, mi_CellToolsVisible,
                       mi_ParamToolsVisible, mi_AppStatusVisible});
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [this] { mi_WorkSpace->setChecked(ShowBoundaries()); });
}

QAction* TViewCommands::ItemOf(QWidget* bar) const {
    if (bar == m_main.TextBar().tb_TextFormat)
        return mi_TextToolsVisible;
    if (bar == m_main.CellBar().tb_CellFormat)
        return mi_CellToolsVisible;
    if (bar == m_main.ParamsBar().tb_CellParams)
        return mi_ParamToolsVisible;
    return mi_AppStatusVisible;
}

void TViewCommands::SetBarVisible(QWidget* bar, bool visible) {
    ItemOf(bar)->setChecked(visible);
    bar->setVisible(visible);
}

bool TViewCommands::BarVisible(QWidget* bar) const {
    return ItemOf(bar)->isChecked();
}

} // namespace tessara::cells
