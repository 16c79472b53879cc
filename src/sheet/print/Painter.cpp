#include "sheet/print/Painter.h"

#include "platform/print/Printers.h"

namespace tessara::sheet {

TPrinterBinding TPainter::GetPrinter() {
    return {.device = print::CurrentPrinterName(),
            .deviceMode = print::SavePrinterSettings(print::CurrentPrinter())};
}

void TPainter::BeginUse() {
    if (++m_useCount == 1 && onBeginUse)
        onBeginUse(*this);
}

void TPainter::EndUse() {
    if (m_useCount == 1 && onEndUse)
        onEndUse(*this);
    --m_useCount;
}

} // namespace tessara::sheet
