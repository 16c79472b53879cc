#pragma once

#include "cells/print/CellReport.h"

#include <QPageLayout>

#include <optional>

namespace tessara::cells {

/// The current printer as a page painter hands it on: its name and a copy of its settings.
struct TReportPrinter {
    QString Name;
    QPageLayout PageLayout;
    int Resolution = 0;
};

/// What a page painter asks of a cell report: the pages laid out once for the current printer,
/// painted one at a time at any scale, and printed whole. The report outlives the face.
class TPreviewReport {
public:
    explicit TPreviewReport(TCellReport& report) : m_report(report) {}

    /// Lays the document out for the current printer, replacing a layout made before.
    void Prepare();
    /// Drops the layout.
    void Finish() { m_pages.reset(); }
    bool Prepared() const { return m_pages.has_value(); }

    /// 0 without a layout.
    int PageCount() const;
    /// Paints page `index`, counting from 0, at the painter's origin in the printer's pixels.
    /// Nothing is painted without a layout or for an index outside the pages.
    void PaintPage(int index, QPainter& painter);
    /// The size of a page in the printer's pixels.
    QSize PageSize() const;

    TReportPrinter Printer() const;
    /// Every page to the current printer; false when nothing was printed.
    bool Print(const QString& title) { return m_report.Print(title); }

private:
    TCellReport& m_report;
    std::optional<TReportPages> m_pages;
    int m_resolution = 0;
};

} // namespace tessara::cells
