#pragma once

#include "platform/api/SheetCarrier.h"

namespace tessara {
class TCoolGrid;
}

namespace tessara::viewer {

class TGroupHelper;

/// A book with the grid's shown columns, their titles and every data record that the grid's
/// filter lets through, grouped or not, on its first sheet, with a frame around the table.
/// `title` names the sheet when it is not empty. `rowFlag` is kept for callers that pass it.
Ref<IXLSContainer> ExportGrid(TCoolGrid& grid, const TGroupHelper& grouping, const QString& title,
                              bool rowFlag);
void ExportGridToFile(TCoolGrid& grid, const TGroupHelper& grouping, const QString& fileName,
                      const QString& title, bool rowFlag);

} // namespace tessara::viewer
