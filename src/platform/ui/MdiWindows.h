#pragma once

#include <Qt>

class QMdiArea;
class QMenu;

namespace tessara {

/// Lays the area's shown windows out in bands: one above another, each as wide as the area
/// (Qt::Horizontal), or side by side, each as high as it (Qt::Vertical). Minimised windows stay;
/// a lone window is maximised.
void TileSubWindows(QMdiArea& area, Qt::Orientation bands);

/// Lists the area's windows below the menu's own items, anew each time the menu opens: one item
/// for each window, captioned with its title and numbered from 1, the active one checked.
/// Choosing an item brings that window to the front.
void ListSubWindows(QMenu& menu, QMdiArea& area);

} // namespace tessara
