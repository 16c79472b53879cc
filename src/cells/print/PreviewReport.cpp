#include "cells/print/PreviewReport.h"

#include "cells/print/Printers.h"

#include <QPainter>
#include <QPrinter>

namespace tessara::cells {

void TPreviewReport::Prepare() {
    m_pages.reset();
    if (!m_report.BackGround())
        return;
    QPrinter& printer = CurrentPrinter();
    m_resolution = printer.resolution();
    const QSize paper = printer.pageLayout().fullRectPixels(m_resolution).size();
    m_pages = m_report.Layout(m_resolution, m_resolution, paper);
}

int TPreviewReport::PageCount() const {
    return m_pages ? static_cast<int>(m_pages->Body.size()) : 0;
}

void TPreviewReport::PaintPage(int index, QPainter& painter) {
    if (index < 0 || index >= PageCount())
        return;
    m_report.DrawPage(painter, *m_pages, index);
}

QSize TPreviewReport::PageSize() const {
    return m_pages ? m_pages->Geometry.Paper : QSize();
}

TReportPrinter TPreviewReport::Printer() const {
    const QPrinter& printer = CurrentPrinter();
    return {CurrentPrinterName(), printer.pageLayout(), printer.resolution()};
}

} // namespace tessara::cells
