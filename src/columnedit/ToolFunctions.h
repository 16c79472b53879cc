#pragma once

#include "platform/api/ZorEditor.h"

class QWidget;

/// What every editor that embeds the column-set editor needs.
namespace tessara::columnedit {

/// Both raise the suite's texts when the class cannot be had.
Ref<IZorEditor> CreateZorEditor();
Ref<ITableInfoX> CreateTableInfo();

/// The width in pixels of the text in the grid's font, with room for the cell's margins.
int GridTextWidth(const QString& text, const QWidget& grid);

} // namespace tessara::columnedit
