#include "sheet/print/Painter.h"

#include "platform/print/Printers.h"

namespace tessara::sheet {

TPrinterBinding TPainter::GetPrinter() {
    return {.device = print::CurrentPrinterName(),
            .deviceMode = print::SavePrinterSettings(print::CurrentPrinter())};
}

void TPainter::BeginUse() {
    if (++m_useCount == 1 && OnBeginUse)
        OnBeginUse(*this);
}

void TPainter::EndUse() {
    if (m_useCount == 1 && OnEndUse)
        OnEndUse(*this);
    --m_useCount;
}

} // namespace tessara::sheet
