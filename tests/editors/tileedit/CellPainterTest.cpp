#include "editors/tileedit/CellPainter.h"
#include "cells/print/Printers.h"
#include "cells/support/CellBuilding.h"
#include "platform/print/Printers.h"
#include "support/GreyImages.h"
#include "support/Sandbox.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace tessara::tileedit {
namespace {

using namespace cells;

/// The bounding box of the pixels that are not white; empty for a blank image.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

/// A document of three pages, the last one short, on A4 upright.
class CellPainterTest : public testing::Test {
protected:
    CellPainterTest() {
        SetCurrentPrinterName(PdfPrinterName());
        QPrinter& printer = print::CurrentPrinter();
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        cells::test::MakeGrid(document, 130, 3);
        for (int row = 0; row < 130; ++row)
            SetText(cells::test::At(document, row, 0), u"Строка %1"_s.arg(row + 1));
        report.SetBackGround(&document);
        face.Prepare();
        painter = MakeRef<TCellPainter>(document);
    }

    /// The page drawn by `paint` into the preview's window of the paper at 96 dots per inch.
    QImage Sheet(const std::function<void(QPainter&, QSize paper)>& paint) {
        const QSize window = print::SettingsPaperPixels(painter->GetPrinter().deviceMode).toSize();
        QImage sheet(window / 2, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter on(&sheet);
        paint(on, window);
        return sheet;
    }
    QImage PainterPage(int page) {
        return Sheet([&](QPainter& on, QSize window) {
            on.setWindow(QRect(QPoint(), window));
            answered = painter->PaintPage(page, on);
        });
    }
    QImage ReportPage(int index) {
        return Sheet([&](QPainter& on, QSize window) {
            on.scale(0.5 * window.width() / face.PageSize().width(),
                     0.5 * window.height() / face.PageSize().height());
            face.PaintPage(index, on);
        });
    }

    TCellDocument document;
    TCellReport report;
    TPreviewReport face{report};
    Ref<TCellPainter> painter;
    int answered = -1;
};

TEST_F(CellPainterTest, PagesCountFromOneAndFillThePreviewsWindow) {
    ASSERT_EQ(face.PageCount(), 3);
    EXPECT_EQ(painter->GetPrinter().device, PdfPrinterName());
    for (int page = 1; page <= 3; ++page) {
        const QRect ink = Ink(PainterPage(page));
        EXPECT_EQ(answered, 3);
        ASSERT_FALSE(ink.isEmpty()) << page;
        const QRect expected = Ink(ReportPage(page - 1));
        EXPECT_LE((ink.topLeft() - expected.topLeft()).manhattanLength(), 2) << page;
        EXPECT_LE((ink.bottomRight() - expected.bottomRight()).manhattanLength(), 2) << page;
    }
    for (int page : {0, 4}) {
        EXPECT_TRUE(Ink(PainterPage(page)).isNull()) << "page " << page << " paints nothing";
        EXPECT_EQ(answered, 3);
    }
}

TEST_F(CellPainterTest, TheLayoutLastsWhileThePreviewUsesThePainter) {
    painter->BeginUse();
    painter->EndUse();
    EXPECT_TRUE(Ink(PainterPage(1)).isNull()) << "the layout went with the last use";
    EXPECT_EQ(answered, 0);
    // A use lays the pages out again, for the printer as it is now.
    print::CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
    painter->BeginUse();
    face.Prepare();
    PainterPage(1);
    EXPECT_EQ(answered, face.PageCount());
    EXPECT_GT(answered, 3);
    painter->EndUse();
}

// The borders of the printed form, vertical ones and thin ones too, are in the preview at the
// scale of a whole page as on paper.
TEST_F(CellPainterTest, EveryBorderOfTheFormIsInThePreview) {
    TCellDocument form;
    ASSERT_TRUE(form.LoadFromFile(tessara::test::SourcePath(u"samples/invoice.cll"_s)));
    const auto shown = MakeRef<TCellPainter>(form);
    shown->BeginUse();
    TCellReport paper;
    paper.SetBackGround(&form);
    TPreviewReport paperFace{paper};
    paperFace.Prepare();
    QImage full(paperFace.PageSize(), QImage::Format_RGB32);
    full.fill(Qt::white);
    {
        QPainter on(&full);
        paperFace.PaintPage(0, on);
    }
    const int onPaper = tessara::test::VerticalLines(full, full.height() / 40);
    ASSERT_GE(onPaper, 4);
    // The preview's window is the paper at 96 dots per inch, shown at the scale of its zoom.
    const QSize paper96 = print::SettingsPaperPixels(shown->GetPrinter().deviceMode).toSize();
    for (const double scale : {1.0, 0.75, 0.57}) {
        QImage sheet((QSizeF(paper96) * scale).toSize(), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter on(&sheet);
            on.setWindow(QRect(QPoint(), paper96));
            shown->PaintPage(1, on);
        }
        EXPECT_EQ(tessara::test::VerticalLines(sheet, sheet.height() / 40), onPaper) << scale;
    }
    shown->EndUse();
}

/// A painter that binds the printer as the test says.
class TBoundPainter : public TCellPainter {
public:
    using TCellPainter::TCellPainter;
    TPrinterBinding binding;
    TPrinterBinding GetPrinter() override { return binding; }
};

TEST_F(CellPainterTest, PrintingTakesThePaintersPrinterOrKeepsTheCurrentOne) {
    const auto bound = MakeRef<TBoundPainter>(document);
    QPrinter& printer = print::CurrentPrinter();
    const QByteArray portrait = print::SavePrinterSettings(printer);
    bound->PrepareToPrint();
    EXPECT_EQ(CurrentPrinterName(), PdfPrinterName()) << "no binding keeps the printer";
    EXPECT_EQ(print::SavePrinterSettings(printer), portrait);

    QPrinter landscape(QPrinter::ScreenResolution);
    landscape.setPageOrientation(QPageLayout::Landscape);
    bound->binding = {.device = PdfPrinterName(),
                      .deviceMode = print::SavePrinterSettings(landscape)};
    bound->PrepareToPrint();
    EXPECT_EQ(CurrentPrinterName(), PdfPrinterName());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    printer.setPageOrientation(QPageLayout::Portrait);
}

} // namespace
} // namespace tessara::tileedit
