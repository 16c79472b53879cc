#pragma once

#include "platform/api/DataShow.h"

namespace tessara::templates {

/// "Предварительный просмотр": the table as the data-show viewer lays it out, modally.
void ShowTablePreview(const Ref<ITableInfoX>& columns);
/// The table laid out on a new book by the data-show viewer.
Ref<IXLSContainer> RenderTableToBook(const Ref<ITableInfoX>& columns);
/// The viewer; raises when the host has none.
Ref<IGrids> CreateDataShow();

} // namespace tessara::templates
