#include "platform/core/Errors.h"
#include "platform/workbook/TestCells.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/book/F1Book.h"

namespace tessara::workbook {
namespace {

/// A book with a sink that counts its events by number.
class BookTest : public ::testing::Test {
protected:
    BookTest() {
        for (const DispId event :
             {F1BookEvent::SelChange, F1BookEvent::Change, F1BookEvent::FormatChange})
            sink->On(event, [this, event](std::span<Variant>) {
                ++events[event];
                return Variant();
            });
        connection = TEventConnection(Ref<IUnknown>(book), IF1BookEvents::Iid, sink);
    }

    std::map<DispId, int> TakeEvents() { return std::exchange(events, {}); }

    Ref<TF1Book> book = MakeRef<TF1Book>();
    Ref<TEventSink> sink = MakeRef<TEventSink>();
    TEventConnection connection;
    std::map<DispId, int> events;
};

using Events = std::map<DispId, int>;

TEST_F(BookTest, EachCallRaisesItsEventOnceAndAFailedOneNone) {
    book->SetSelection(2, 2, 4, 4);
    EXPECT_EQ(TakeEvents(), (Events{{F1BookEvent::SelChange, 1}}));
    EXPECT_FALSE(book->Modified());

    book->SetText(2, 2, u"Итого"_s);
    EXPECT_EQ(TakeEvents(), (Events{{F1BookEvent::Change, 1}}));
    EXPECT_TRUE(book->Modified());

    const Ref<IF1CellFormat> format = book->CellFormat();
    format->SetFontBold(true);
    format->SetWordWrap(true);
    book->SetCellFormat(format);
    book->SetBorders(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    book->SetColWidth(3, 2000);
    EXPECT_EQ(TakeEvents(), (Events{{F1BookEvent::FormatChange, 3}}));

    book->SetModified(false);
    EXPECT_THROW(book->SetFormula(2, 2, u"B5*("_s), Exception);
    EXPECT_THROW(book->SetNumberFormat(u"0.0\""_s), Exception);
    EXPECT_THROW(book->SetText(70000, 1, u"1"_s), Exception);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_FALSE(book->Modified());
    EXPECT_EQ(book->Text(2, 2), u"Итого"_s);
}

TEST_F(BookTest, SinkThatChangesTheBookHearsOfItsOwnChange) {
    const auto changer = MakeRef<TEventSink>();
    changer->On(F1BookEvent::Change, [this](std::span<Variant>) {
        book->SetColWidth(2, 3000);
        return Variant();
    });
    TEventConnection other(Ref<IUnknown>(book), IF1BookEvents::Iid, changer);
    book->SetText(1, 1, u"1"_s);
    EXPECT_EQ(TakeEvents(), (Events{{F1BookEvent::Change, 1}, {F1BookEvent::FormatChange, 1}}));
}

TEST_F(BookTest, WalkingThePointDisconnectsEverySink) {
    const auto second = MakeRef<TEventSink>();
    TEventConnection other(Ref<IUnknown>(book), IF1BookEvents::Iid, second);
    const Ref<IConnectionPoint> point = book->FindConnectionPoint(IF1BookEvents::Iid);
    ASSERT_TRUE(point);
    const Variant cookies = point->Connections();
    for (const Variant& cookie : cookies.Items())
        point->Unadvise(cookie.ToInt());
    book->SetText(1, 1, u"1"_s);
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(BookTest, TextsAreNumbersOrTextsAndFormulasAreTheirOwnMember) {
    const struct {
        QString text;
        int type;
        QString readBack;
    } cases[] = {
        {u"12,5"_s, F1CellType::Number, u"12,5"_s}, {u" 7 "_s, F1CellType::Number, u"7"_s},
        {u"Итого"_s, F1CellType::Text, u"Итого"_s}, {u"=C5*D5"_s, F1CellType::Text, u"=C5*D5"_s},
        {u""_s, F1CellType::Empty, u""_s},
    };
    for (const auto& entry : cases) {
        book->SetText(1, 1, entry.text);
        EXPECT_EQ(book->CellType(1, 1), entry.type) << entry.text.toStdString();
        EXPECT_EQ(book->Text(1, 1), entry.readBack);
    }
    book->SetText(5, 3, u"3"_s);
    book->SetText(5, 4, u"2,5"_s);
    book->SetFormula(5, 5, u"C5*D5"_s);
    EXPECT_EQ(book->CellType(5, 5), F1CellType::Formula | F1CellType::Number);
    EXPECT_EQ(book->Formula(5, 5), u"C5*D5"_s);
    EXPECT_EQ(book->Number(5, 5), 7.5);
    book->SetText(5, 3, u"4"_s);
    EXPECT_EQ(book->FormattedText(5, 5), u"10"_s);

    book->SetSelection(5, 5, 5, 5);
    book->SetNumberFormat(u"#,##0.00"_s);
    EXPECT_EQ(book->ActiveFormattedText(), u"10,00"_s);
}

TEST_F(BookTest, SelectionCoversMergesAndReadsAsReferenceTexts) {
    Ref<IF1CellFormat> merge;
    book->SetSelection(1, 2, 1, 4);
    merge = book->CellFormat();
    EXPECT_FALSE(merge->MergeCells());
    merge->SetMergeCells(true);
    book->SetCellFormat(merge);

    book->SetSelection(1, 3, 1, 3);
    EXPECT_EQ(book->SelectionText(), u"$B$1:$D$1"_s);
    EXPECT_TRUE(book->CellFormat()->MergeCells());
    EXPECT_EQ(std::tuple(book->ActiveRow(), book->ActiveCol()), std::tuple(1, 2));

    book->SetSelection(2, 2, 4, 4);
    book->AddSelection(6, 6, 6, 6);
    book->AddSelection(8, 6, 9, 7);
    EXPECT_EQ(book->SelectionCount(), 3);
    EXPECT_EQ(book->SelectionText(), u"$B$2:$D$4,$F$6,$F$8:$G$9"_s);
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    book->SelectionRange(1, row1, col1, row2, col2);
    EXPECT_EQ(std::tuple(row1, col1, row2, col2), std::tuple(2, 2, 4, 4));
    EXPECT_THROW(book->SelectionRange(4, row1, col1, row2, col2), EListError);

    book->SetSelection(0, 3, 0, 3);
    EXPECT_EQ(book->SelectionText(), u"$C:$C"_s);
    EXPECT_EQ(std::tuple(book->SelStartRow(), book->SelStartCol()), std::tuple(0, 3));
    book->SetSelection(3, 0, 4, 0);
    EXPECT_EQ(book->SelectionText(), u"$3:$4"_s);
    EXPECT_EQ(book->SelStartCol(), 0);
}

TEST_F(BookTest, AppliedFormatChangesOnlyWhatWasSetOnIt) {
    book->SetSelection(1, 1, 1, 1);
    Ref<IF1CellFormat> italic = book->CellFormat();
    italic->SetFontItalic(true);
    italic->SetFontSize(14);
    book->SetCellFormat(italic);

    book->SetSelection(1, 1, 2, 2);
    const Ref<IF1CellFormat> format = book->CellFormat();
    EXPECT_EQ(format->FontSize(), 14);
    format->SetFontBold(true);
    format->SetHorizontalAlignment(F1HAlign::Center);
    format->SetPatternStyle(1);
    format->SetPatternFgColor(0x00FF00);
    book->SetCellFormat(format);

    const TSheet& sheet = book->Sheet();
    EXPECT_TRUE(sheet.Format({1, 1}).font.italic);
    EXPECT_FALSE(sheet.Format({2, 2}).font.italic);
    EXPECT_EQ(sheet.Format({2, 2}).font.height, 10 * TwipsPerPoint);
    for (const TCellPos pos : {TCellPos{1, 1}, TCellPos{2, 2}}) {
        EXPECT_TRUE(sheet.Format(pos).font.bold);
        EXPECT_EQ(sheet.Format(pos).horzAlign, HorzAlign::Center);
        EXPECT_EQ(sheet.Format(pos).fill, 0x00FF00);
    }
    EXPECT_EQ(book->CellFormat()->HorizontalAlignment(), 3);
    EXPECT_THROW(format->SetHorizontalAlignment(0), Exception);
}

TEST_F(BookTest, BordersFrameEachRangeOrDrawEveryCell) {
    book->SetSelection(2, 2, 3, 3);
    book->AddSelection(6, 6, 6, 7);
    // The thick outline alone: only the edges of each range.
    book->SetBorders(2, -1, -1, -1, -1, 0, 0, F1ColorKeep, F1ColorKeep, F1ColorKeep, F1ColorKeep);
    const TSheet& sheet = book->Sheet();
    EXPECT_EQ(sheet.Format({2, 2}).borders[TopSide].style, LineStyle::Medium);
    EXPECT_EQ(sheet.Format({2, 2}).borders[LeftSide].style, LineStyle::Medium);
    EXPECT_EQ(sheet.Format({2, 2}).borders[RightSide].style, LineStyle::None);
    EXPECT_EQ(sheet.Format({3, 3}).borders[BottomSide].style, LineStyle::Medium);
    EXPECT_EQ(sheet.Format({6, 6}).borders[RightSide].style, LineStyle::None);
    EXPECT_EQ(sheet.Format({6, 7}).borders[RightSide].style, LineStyle::Medium);

    // No border: all lines go and their colours stay.
    book->SetSelection(2, 2, 3, 3);
    book->SetBorders(0, 0, 0, 0, 0, 0, F1ColorKeep, F1ColorKeep, F1ColorKeep, F1ColorKeep,
                     F1ColorKeep);
    EXPECT_EQ(sheet.Format({2, 2}).borders[TopSide], (TBorder{LineStyle::None, 0}));
    EXPECT_THROW(book->SetBorders(20, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0), Exception);
}

TEST_F(BookTest, InsertsAndDeletesLeavePageBreaksWhereTheyStand) {
    book->AddRowPageBreak(10);
    book->AddColPageBreak(4);
    book->SetText(12, 1, u"низ"_s);
    book->SetRowHeight(12, 600);
    book->InsertRange(5, 0, 6, 0, F1Shift::Vertical);
    EXPECT_EQ(book->Text(14, 1), u"низ"_s);
    EXPECT_EQ(book->RowHeight(14), 600);
    EXPECT_EQ(book->NextRowPageBreak(1), 10);
    EXPECT_EQ(book->NextRowPageBreak(11), 0);
    book->DeleteRange(1, 1, 1, 2, F1Shift::Horizontal);
    EXPECT_EQ(book->NextColPageBreak(1), 4);
    book->RemoveRowPageBreak(10);
    EXPECT_EQ(book->NextRowPageBreak(1), 0);
}

TEST_F(BookTest, SizesAreTwipsAndANullRowIsHidden) {
    book->SetColWidth(3, 1500);
    EXPECT_NEAR(book->ColWidth(3), 1500, 30);
    book->SetRowHeight(4, 0);
    EXPECT_TRUE(book->RowHidden(4));
    book->SetRowHidden(4, false);
    book->SetDefaultFontSize(-8);
    EXPECT_EQ(book->DefaultFontSize(), 8);
    EXPECT_EQ(book->DefaultFontName(), u"Arial"_s);
}

TEST_F(BookTest, PageSetupCountsOnlyWhatWasGivenAValue) {
    Ref<IF1PageSetup> setup = book->PageSetup();
    for (int attribute = 0; attribute < F1Page::Count; ++attribute)
        EXPECT_FALSE(setup->IsSet(attribute));
    setup->SetLandscape(true);
    setup->SetHeader(u"Страница &P из &N"_s);
    book->SetPageSetup(setup);
    book->SetPrintTitles(u"$3:$4"_s);

    setup = book->PageSetup();
    EXPECT_TRUE(setup->Landscape());
    EXPECT_EQ(setup->Header(), u"Страница &P из &N"_s);
    EXPECT_EQ(setup->PrintTitles(), u"$3:$4"_s);
    std::vector<int> set;
    for (int attribute = 0; attribute < F1Page::Count; ++attribute) {
        if (setup->IsSet(attribute))
            set.push_back(attribute);
    }
    EXPECT_EQ(set, (std::vector<int>{F1Page::Landscape, F1Page::Header, F1Page::PrintTitles}));
    EXPECT_THROW(book->SetPrintTitles(u"$B$2"_s), Exception);
    EXPECT_THROW(setup->SetScale(0), Exception);
}

TEST_F(BookTest, StreamHoldsTheSheetAndDamageKeepsTheBook) {
    book->SetText(1, 1, u"Заголовок"_s);
    book->SetFormula(2, 1, u"A3*2"_s);
    book->SetSelection(1, 1, 1, 3);
    const Ref<IF1CellFormat> merge = book->CellFormat();
    merge->SetMergeCells(true);
    book->SetCellFormat(merge);
    book->SetSheetName(1, u"Отчёт"_s);
    const QByteArray bytes = book->SaveToBytes();

    const auto copy = MakeRef<TF1Book>();
    copy->SetText(9, 9, u"прежнее"_s);
    EXPECT_THROW(copy->LoadFromBytes(bytes.left(bytes.size() / 2)), EStreamError);
    EXPECT_EQ(copy->Text(9, 9), u"прежнее"_s);
    copy->LoadFromBytes(bytes);
    EXPECT_EQ(copy->Text(1, 1), u"Заголовок"_s);
    EXPECT_EQ(copy->Formula(2, 1), u"A3*2"_s);
    EXPECT_EQ(copy->SheetName(1), u"Отчёт"_s);
    copy->SetSelection(1, 2, 1, 2);
    EXPECT_EQ(copy->SelectionText(), u"$A$1:$C$1"_s);
}

TEST_F(BookTest, DamagedFileIsNamedAndTheBookStays) {
    const QString path = test::WriteTempFile(u"damaged.xls"_s, "not a book at all");
    book->SetText(1, 1, u"своё"_s);
    try {
        book->ReadFile(path);
        FAIL() << "a damaged file was read";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
    }
    EXPECT_EQ(book->Text(1, 1), u"своё"_s);
}

TEST_F(BookTest, ClearedBookNamesItsSheetApartAndCopiesRanges) {
    book->SetSheetCount(3);
    book->SetActiveSheet(2);
    book->SetText(1, 1, u"второй"_s);
    book->ClearBook();
    EXPECT_EQ(book->SheetCount(), 1);
    EXPECT_NE(book->SheetName(1), u"Лист1"_s);
    EXPECT_EQ(book->Text(1, 1), u""_s);

    const auto source = MakeRef<TF1Book>();
    source->SetText(1, 1, u"2"_s);
    source->SetFormula(1, 2, u"A1*10"_s);
    book->CopyRange(5, 5, 5, 6, Ref<IF1Book>(source), 1, 1, 1, 2);
    EXPECT_EQ(book->Formula(5, 6), u"E5*10"_s);
    EXPECT_EQ(book->Number(5, 6), 20);
    EXPECT_THROW(book->CopyRange(65536, 256, 65536, 256, Ref<IF1Book>(source), 1, 1, 1, 2),
                 Exception);
}

} // namespace
} // namespace tessara::workbook
