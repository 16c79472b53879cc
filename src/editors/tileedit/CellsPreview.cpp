#include "editors/tileedit/CellsPreview.h"

#include "cells/print/CellReport.h"
#include "platform/core/Text.h"

namespace tessara::tileedit {

void ShowCellsPreview(cells::TCellDocument& document) {
    cells::TCellReport report;
    report.SetBackGround(&document);
    // An edit of the preview's copy would never reach the template, which takes its document
    // back only from the Tabells that the window sends it to.
    report.Options.setFlag(cells::roOleEdit, false);
    report.Preview(u"Предварительный просмотр"_s);
}

} // namespace tessara::tileedit
