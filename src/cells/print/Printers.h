#pragma once

#include "platform/print/Printers.h"

namespace tessara::cells {
using print::CurrentPrinter;
using print::CurrentPrinterName;
using print::PdfPrinterName;
using print::PreparePrinter;
using print::PrinterNames;
using print::SetCurrentPrinterName;
} // namespace tessara::cells
