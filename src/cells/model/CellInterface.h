#pragma once

#include "platform/api/Cells.h"

namespace tessara::cells {

class TCell;

/// The cell as outside code sees it. It keeps nothing alive: it lasts as long as the tree holds
/// the cell.
Ref<ICell> CellInterface(TCell& cell);

} // namespace tessara::cells
