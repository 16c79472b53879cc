#include "platform/ui/MdiWindows.h"

#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace tessara {

namespace {

QList<QMdiSubWindow*> TiledWindows(const QMdiArea& area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    return windows;
}

/// The property that marks the items of the window list, which each opening replaces.
constexpr char WindowItemMark[] = "tessaraWindowItem";

} // namespace

void TileSubWindows(QMdiArea& area, Qt::Orientation bands) {
    const QList<QMdiSubWindow*> windows = TiledWindows(area);
    if (windows.isEmpty())
        return;
    // A lone window covers the whole area.
    if (windows.size() == 1) {
        windows.front()->showMaximized();
        return;
    }
    const QRect room = area.viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        if (bands == Qt::Horizontal) {
            const int top = room.height() * i / count;
            const int bottom = room.height() * (i + 1) / count;
            window->setGeometry(0, top, room.width(), bottom - top);
        } else {
            const int left = room.width() * i / count;
            const int right = room.width() * (i + 1) / count;
            window->setGeometry(left, 0, right - left, room.height());
        }
    }
}

void ListSubWindows(QMenu& menu, QMdiArea& area) {
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, area = &area] {
        for (QAction* item : menu.actions())
            if (item->property(WindowItemMark).toBool()) {
                menu.removeAction(item);
                item->deleteLater();
            }
        const QList<QMdiSubWindow*> windows = area->subWindowList();
        if (windows.isEmpty())
            return;
        menu.addSeparator()->setProperty(WindowItemMark, true);
        int number = 0;
        for (QMdiSubWindow* window : windows) {
            const QString title =
                window->widget() ? window->widget()->windowTitle() : window->windowTitle();
            QAction* item = menu.addAction(u"&%1 %2"_s.arg(++number).arg(title));
            item->setProperty(WindowItemMark, true);
            item->setCheckable(true);
            item->setChecked(window == area->activeSubWindow());
            QObject::connect(item, &QAction::triggered, window, [area, window] {
                Guard([&] {
                    if (window->isMinimized())
                        window->showNormal();
                    area->setActiveSubWindow(window);
                });
            });
        }
    });
}

QMenu* MakeWindowMenu(QWidget* owner, QMdiArea& area) {
    QMenu* menu = MakeMenu(
        owner, u"miWindow", u"Окно"_s,
        {MakeAction(owner, {u"miCascade", u"Расположить &каскадом", u"window-duplicate"},
                    [&area] { area.cascadeSubWindows(); }),
         MakeAction(owner,
                    {u"miTileHorizontal", u"Расположить &горизонтально", u"view-split-top-bottom"},
                    [&area] { TileSubWindows(area, Qt::Horizontal); }),
         MakeAction(owner,
                    {u"miTileVertical", u"Расположить &вертикально", u"view-split-left-right"},
                    [&area] { TileSubWindows(area, Qt::Vertical); })});
    ListSubWindows(*menu, area);
    return menu;
}

} // namespace tessara
