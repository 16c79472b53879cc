#include "editors/tileedit/CellsPreview.h"

#include "cells/print/CellReport.h"
#include "platform/core/Text.h"

namespace tessara::tileedit {

void ShowCellsPreview(cells::TCellDocument& document) {
    cells::TCellReport report;
    report.SetBackGround(&document);
    report.Preview(u"Предварительный просмотр"_s);
}

} // namespace tessara::tileedit
