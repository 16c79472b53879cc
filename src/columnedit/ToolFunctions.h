#pragma once

#include "platform/api/ZorEditor.h"

class QWidget;

namespace tessara {
class TObjectInspector;
}

/// What every editor that embeds the column-set editor needs.
namespace tessara::columnedit {

/// Both raise the suite's texts when the class cannot be had.
Ref<IZorEditor> CreateZorEditor();
Ref<ITableInfoX> CreateTableInfo();

/// The width in pixels of the text in the grid's font, with room for the cell's margins.
int GridTextWidth(const QString& text, const QWidget& grid);

/// Widens the name column of an inspector to its longest row name, shown bold as a base mark shows
/// it, hidden and disabled rows included; never narrower than it is or wider than `most`.
void FitRowNames(TObjectInspector& inspector, int most);

} // namespace tessara::columnedit
