#pragma once

#include "cells/print/PreviewReport.h"
#include "sheet/print/Painter.h"

namespace tessara::cells {
class TCellDocument;
}

namespace tessara::tileedit {

/// The pages of a cells document for the print preview: laid out for the current printer while
/// the preview uses the painter, drawn into the preview's whole window and printed with `title`.
/// The document must outlive the painter's use.
class TCellPainter : public sheet::TPainter {
public:
    TCellPainter(cells::TCellDocument& document, QString title = {}, Ref<IUnknown> outer = {});

    void Print() override;
    /// Pages count from 1 here and from 0 in the report; a page outside them paints nothing.
    int PaintPage(int page, QPainter& painter) override;
    TPrinterBinding GetPrinter() override;
    /// Lays the pages out again: the printer may have changed since the last use.
    void BeginUse() override;
    void EndUse() override;
    /// Makes the printer that the painter answers the current one, with its settings.
    void PrepareToPrint() override;

private:
    cells::TCellReport m_report;
    cells::TPreviewReport m_face{m_report};
    QString m_title;
};

} // namespace tessara::tileedit
