#include "cells/print/PreviewReport.h"
#include "PrintFixture.h"
#include "cells/print/Printers.h"

#include <QImage>
#include <QPainter>

namespace tessara::cells::test {
namespace {

/// How many pixels of the image are not white.
int Inked(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return count;
}

TEST(PreviewReport, PagesAreLaidOutOnceAndPaintedCountingFromZero) {
    SetCurrentPrinterName(PdfPrinterName());
    ReportDocument fixture{150};
    TCellReport report;
    TPreviewReport face(report);
    face.Prepare();
    EXPECT_EQ(face.PageCount(), 0) << "a report without a document has no pages";
    report.SetBackGround(&fixture.Document);
    face.Prepare();
    ASSERT_EQ(face.PageCount(), 3);
    EXPECT_EQ(face.Printer().Name, PdfPrinterName());

    const QSize paper = face.PageSize();
    ASSERT_FALSE(paper.isEmpty());
    // A tenth of the printer's pixels is plenty to see ink.
    auto paint = [&](int index) {
        QImage sheet(paper / 10, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.scale(0.1, 0.1);
        face.PaintPage(index, painter);
        painter.end();
        return Inked(sheet);
    };
    EXPECT_GT(paint(0), 0);
    EXPECT_GT(paint(2), 0);
    EXPECT_EQ(paint(3), 0) << "a page after the last paints nothing";
    EXPECT_EQ(paint(-1), 0);
    face.Finish();
    EXPECT_EQ(face.PageCount(), 0);
    EXPECT_EQ(paint(0), 0);
}

} // namespace
} // namespace tessara::cells::test
