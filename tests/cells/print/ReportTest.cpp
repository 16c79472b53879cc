#include "PrintFixture.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <set>

namespace tessara::cells::test {
namespace {

using tessara::test::ErrorOf;
using ::testing::ElementsAreArray;

/// The page number that the footer of each PDF page shows, and the count beside it.
std::vector<std::pair<int, int>> FooterNumbers(const std::vector<QString>& pages) {
    static const QRegularExpression footer(u"Страница\\s+(\\d+)\\s+(\\d+)"_s);
    std::vector<std::pair<int, int>> numbers;
    for (const QString& page : pages) {
        const auto match = footer.match(page);
        numbers.emplace_back(match.hasMatch() ? match.captured(1).toInt() : -1,
                             match.hasMatch() ? match.captured(2).toInt() : -1);
    }
    return numbers;
}

bool HasRow(const QString& page, int row) {
    return page.contains(QRegularExpression(u"Строка %1\\b"_s.arg(row)));
}

class ReportTest : public ::testing::Test {
protected:
    ReportTest() { report.SetBackGround(&fixture.Document); }

    ReportDocument fixture{100};
    TCellReport report;
    PdfTarget pdf;
};

TEST_F(ReportTest, EveryPageRepeatsTheTitleAndIsNumbered) {
    ASSERT_TRUE(report.Print(pdf.Printer, u"Отчет"_s));
    const auto pages = PdfPages(pdf.FileName);
    ASSERT_GE(pages.size(), 2U);
    const int count = static_cast<int>(pages.size());
    for (int page = 0; page < count; ++page) {
        EXPECT_TRUE(pages[page].trimmed().startsWith(u"Наименование"_s))
            << pages[page].toStdString();
        EXPECT_EQ(FooterNumbers(pages)[page], std::pair(page + 1, count));
    }
    for (int row = 1; row <= 100; ++row) {
        const auto holding =
            std::ranges::count_if(pages, [&](const QString& p) { return HasRow(p, row); });
        EXPECT_EQ(holding, 1) << row;
    }
}

TEST_F(ReportTest, SecondPageAloneHoldsItsOwnRows) {
    ASSERT_TRUE(report.Print(pdf.Printer, u"Отчет"_s));
    const auto all = PdfPages(pdf.FileName);
    ASSERT_TRUE(report.PrintPage(pdf.Printer, u"Отчет"_s, 2));
    const auto pages = PdfPages(pdf.FileName);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0], all[1]);
    EXPECT_TRUE(pages[0].contains(u"Наименование"_s));
    EXPECT_FALSE(HasRow(pages[0], 1));
    EXPECT_TRUE(HasRow(pages[0], 60));
    EXPECT_EQ(FooterNumbers(pages)[0].first, 2);
}

TEST_F(ReportTest, CopiesAndCollationGoIntoOneFile) {
    struct Case {
        bool collated;
        int copies;
        int onlyPage;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {true, 2, 0, {1, 2, 1, 2}},
        {false, 2, 0, {1, 1, 2, 2}},
        {false, 2, 2, {2, 2}}, // uncollated, the page asked for alone
        {true, 0, 1, {1}},     // at least one copy
    };
    ReportDocument small(60); // two pages
    report.SetBackGround(&small.Document);
    for (const Case& test : cases) {
        report.Options.setFlag(roNotDivideCopies, !test.collated);
        report.SetCopyCount(test.copies);
        if (test.onlyPage)
            report.PrintPage(pdf.Printer, {}, test.onlyPage);
        else
            report.Print(pdf.Printer, {});
        std::vector<int> printed;
        for (const auto& [page, count] : FooterNumbers(PdfPages(pdf.FileName))) {
            printed.push_back(page);
            EXPECT_EQ(count, 2);
        }
        EXPECT_THAT(printed, ElementsAreArray(test.expected)) << test.collated << test.copies;
    }
}

/// The events of an output, in order: "B2" and "A2" bracket a count, "N0:1/2@1" announces page
/// 1 of 2 to a print while page 1 is being drawn.
class OutputLog {
public:
    explicit OutputLog(TCellReport& report) {
        report.BeforeOutPut = [this](TPrintState state) { Events << u"B%1"_s.arg(state); };
        report.AfterOutPut = [this](TPrintState state) { Events << u"A%1"_s.arg(state); };
        report.OnNextPage = [this, &report](TPrintState state, int page, int count) {
            QString event = u"N%1:%2/%3"_s.arg(state).arg(page).arg(count);
            if (state == psPrint)
                event += u"@%1"_s.arg(report.CurrentPage());
            Events << event;
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                Cursors.insert(cursor->shape());
        };
    }

    QStringList Events;
    std::set<Qt::CursorShape> Cursors;
};

TEST_F(ReportTest, PagesAreAnnouncedBeforeTheirBodyAndTheLastOnceMore) {
    const QString count2 = u"B2 N2:1/0 N2:2/0 N2:2/0 A2"_s;
    struct Case {
        bool counted;
        bool collated;
        int copies;
        int onlyPage;
        QString expected;
    };
    const Case cases[] = {
        {true, true, 1, 0, u"B0 %1 N0:1/2@1 N0:2/2@2 N0:2/2@0 A0"_s.arg(count2)},
        {false, true, 2, 0, u"B0 N0:1/0@1 N0:2/0@2 N0:2/0@0 N0:1/0@1 N0:2/0@2 N0:2/0@0 A0"_s},
        {false, true, 1, 1, u"B0 N0:1/0@1 A0"_s},
        // Uncollated copies count first, then every job counts again before its page.
        {true, false, 2, 2, u"B0 %1 %1 N0:2/2@2 N0:2/2@0 %1 N0:2/2@2 N0:2/2@0 A0"_s.arg(count2)},
        {false, false, 1, 1, u"B0 %1 N0:1/0@1 A0"_s.arg(count2)},
    };
    ReportDocument small(60); // two pages
    for (const Case& test : cases) {
        TCellReport fresh;
        fresh.SetBackGround(&small.Document);
        fresh.Options.setFlag(roPreliminary, test.counted);
        fresh.Options.setFlag(roNotDivideCopies, !test.collated);
        fresh.SetCopyCount(test.copies);
        OutputLog log(fresh);
        if (test.onlyPage)
            ASSERT_TRUE(fresh.PrintPage(pdf.Printer, {}, test.onlyPage));
        else
            ASSERT_TRUE(fresh.Print(pdf.Printer, {}));
        EXPECT_EQ(log.Events.join(u' '), test.expected);
    }
}

TEST_F(ReportTest, TheWaitingCursorShowsWhileAPrintRuns) {
    report.WaitingCursor = Qt::BusyCursor;
    OutputLog log(report);
    ASSERT_TRUE(report.Print(pdf.Printer, {}));
    EXPECT_EQ(log.Cursors, std::set{Qt::BusyCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportTest, WhatStopsAnOutput) {
    TPageParameters page = fixture.Document.PageParameters();
    page.TopBorder = page.BottomBorder = 150;
    fixture.Document.SetPageParameters(page);
    try {
        report.Print(pdf.Printer, {});
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), u"Область печати не определена.");
    }
    bool asked = false;
    report.OnPrintQuery = [&](const QString& title, bool& canPrint) {
        asked = title == u"Вето";
        canPrint = false;
    };
    EXPECT_FALSE(report.Print(pdf.Printer, u"Вето"_s));
    EXPECT_TRUE(asked);
    TCellReport empty;
    EXPECT_FALSE(empty.Print(pdf.Printer, {}));

    report.OnPrintQuery = nullptr;
    page.TopBorder = page.BottomBorder = 10;
    fixture.Document.SetPageParameters(page);
    const QString nowhere = pdf.Folder.filePath(u"нет/Отчет.pdf"_s);
    pdf.Printer.setOutputFileName(nowhere);
    EXPECT_EQ(ErrorOf([&] { report.Print(pdf.Printer, {}); }),
              u"Не удалось начать печать в файл \"%1\"."_s.arg(nowhere));
}

TEST_F(ReportTest, PageNumbersShowOnlyWhileTheirPageIsDrawn) {
    const TReportPages pages = report.Layout(96, 96, QSize(794, 1123));
    ASSERT_EQ(pages.Body.size(), 2U);
    QImage sheet(794, 1123, QImage::Format_RGB32);
    QPainter painter(&sheet);
    report.DrawPage(painter, pages, 1); // as the preview paints its second page
    painter.end();
    // The screen shows the first page and no total, as before the output.
    EXPECT_EQ(GetText(fixture.Footer->CellByIndex(1)), u"1");
    EXPECT_EQ(GetText(fixture.Footer->CellByIndex(2)), u"0");
}

TEST_F(ReportTest, WithoutCountingThePageTotalIsZero) {
    report.Options.setFlag(roPreliminary, false);
    ASSERT_TRUE(report.PrintPage(pdf.Printer, {}, 1));
    EXPECT_EQ(FooterNumbers(PdfPages(pdf.FileName))[0], std::pair(1, 0));
}

} // namespace
} // namespace tessara::cells::test
namespace tessara::cells::test {
namespace {

/// The lines of the long text of the first row, as pdftotext finds them.
QStringList PrintedLines(TCellReport& report, int resolution) {
    PdfTarget pdf;
    pdf.Printer.setResolution(resolution);
    report.PrintPage(pdf.Printer, {}, 1);
    QStringList lines;
    for (const QString& line : PdfPages(pdf.FileName).at(0).split(u'\n')) {
        if (!line.contains(u"Наименование"_s) && !line.contains(u"Страница"_s) &&
            !line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

TEST(ReportLines, BreakWhereTheyDoOnScreenAtAnyResolution) {
    ReportDocument fixture(1);
    TCell& cell = fixture.Table->CellByIndex(1).CellByIndex(0);
    const QString text = u"раз два три четыре пять шесть семь восемь"_s;
    SetText(cell, text);
    cell.IncludeOutLines(olAutoSize);
    SetText(fixture.Table->CellByIndex(1).CellByIndex(1), {});
    TCellReport report;
    report.SetBackGround(&fixture.Document);

    const QStringList screen = PrintedLines(report, 96);
    ASSERT_GT(screen.size(), 2) << "the cell grew to hold its lines";
    EXPECT_EQ(screen.join(u' '), text);
    for (const int resolution : {72, 300, 1200})
        EXPECT_EQ(PrintedLines(report, resolution), screen) << resolution;
}

} // namespace
} // namespace tessara::cells::test
