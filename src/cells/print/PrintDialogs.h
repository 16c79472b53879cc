#pragma once

#include "platform/print/PrintDialogs.h"

namespace tessara::cells {
using print::AskPageSetup;
using print::AskPrintAllCopies;
using print::PageListHas;
using print::TfmPrintSetup;
} // namespace tessara::cells
