#pragma once

#include <Qt>

class QMdiArea;
class QMenu;
class QWidget;

namespace tessara {

/// Lays the area's shown windows out in bands: one above another, each as wide as the area
/// (Qt::Horizontal), or side by side, each as high as it (Qt::Vertical). Minimised windows stay;
/// a lone window is maximised.
void TileSubWindows(QMdiArea& area, Qt::Orientation bands);

/// Lists the area's windows below the menu's own items, anew each time the menu opens: one item
/// for each window, captioned with its title and numbered from 1, the active one checked.
/// Choosing an item brings that window to the front.
void ListSubWindows(QMenu& menu, QMdiArea& area);

/// The menu "Окно" of a window with several documents: cascade, the two tilings and the list of
/// the area's windows.
QMenu* MakeWindowMenu(QWidget* owner, QMdiArea& area);

} // namespace tessara
