#include "DocumentTest.h"

#include "cells/model/CellWriter.h"

namespace tessara::cells::test {
namespace {

class StreamTest : public DocumentTest {
protected:
    /// Uses every block of the format.
    void FillEverything() {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        Cell(1, 0).Data() = {
            .Name = QString(300, u'Я'),
            .Text = u"текст"_s,
            .Formula = u"1+1"_s,
            .Format = u"да нет"_s,
            .RichRuns = {{{.Style = fsBold}, 2}, {{.Color = Qt::red}, 4}},
            .OutType = otWeight,
            .Aggregate = agAvgChild,
            .Mask = u"0.0"_s,
            .EditMask = u"00"_s,
            .OutLines = olTop | olRichText | olEditFormat,
            .VertAlignment = vaBottom,
            .HorzAlignment = haCenter,
            .Font = {u"Arial"_s, 12, fsItalic | fsStrikeOut, QColor(1, 2, 3), 1, fpFixed},
            .Brush = {QColor(200, 100, 0), 0, picture},
            .Borders = {{{lsDotted, Qt::blue, 1}, {}, {lsSolid, Qt::red, 3}, {}}},
            .Tag = -70000,
            .Tab = u"закладка"_s,
            .Title = u"шапка"_s,
            .ControlClass = u"TButton"_s,
            .Link = u"Root"_s,
            .LinkKind = lkJump,
        };
        Cell(1, 1).IncludeOutLines(olPickList);
        Cell(1, 1).SetPickList({u"да"_s, u"нет"_s});
        MakeRecords(Row(0), {u"1"_s, u"2"_s});
        document.SetPageParameters({1, 2, 3, 4, poHeader | poLastPageFooter, poLandscape});
        document.SetFooterCell(u"Подвал"_s);
    }

    std::vector<TCellData> AllData() {
        std::vector<TCellData> all;
        document.Root().ForEach([&](const TCell& cell) { all.push_back(cell.Data()); });
        return all;
    }
};

/// A root of 300 x 200 with inline fonts, the text "Я" and a left border 7 wide.
const QByteArray HandWritten =
    QByteArray::fromHex("0200 0200 032C01 03C800 0400000000" // bounds, no font table
                        "09 0601DF 0603446F63 0600 0600 0201 0200 0202 0201" // up to the alignments
                        "0483008000" // left, top, borders, editing block
                        "00AAAAAA FF000000 07000000 000000000000000001000000"
                        "000000000000000001000000 000000000000000001000000"
                        "060141 020A 0201 0200 03CC00 0200"   // the font
                        "04FFFFFF00 0200 0200 0600 0600 0205" // brush, no children, editing block
                        "01000000 02000000 03000000 04000000 11000000 0600 0600 0600");

TEST_F(StreamTest, ReadsAndWritesTheDocumentedBytes) {
    EXPECT_EQ(document.LoadFromStream(HandWritten + "tail"), HandWritten.size());
    const TRoot& root = document.Root();
    EXPECT_EQ(root.Name(), u"Doc");
    EXPECT_EQ(root.OutLines(), olLeft | olTop);
    EXPECT_EQ(root.Borders()[bsLeft], (TCellBorder{lsSolid, Qt::red, 3}));
    EXPECT_EQ(document.PageParameters(), (TPageParameters{1, 2, 3, 4, poHeader, poLandscape}));

    QByteArray expected = HandWritten;
    expected.replace(QByteArray::fromHex("AAAAAAFF00000007"),
                     QByteArray::fromHex("000000FF00000003"));
    TCellWriter writer;
    writer.WriteRoot(root, false);
    writer.WriteLayout({.PageParameters = document.PageParameters()});
    EXPECT_EQ(writer.Bytes().toHex(), expected.toHex());
}

TEST_F(StreamTest, EverythingSurvivesReopening) {
    FillEverything();
    for (const QString& fontName : {QString(32, u'ш'), QString(33, u'ш')}) {
        Cell(2, 0).SetFont({.Name = fontName});
        const auto before = AllData();
        document.SaveToFile(TempPath(u"a.cll"_s));
        document.Root().Reset();
        ASSERT_TRUE(document.LoadFromFile(TempPath(u"a.cll"_s)));
        EXPECT_TRUE(AllData() == before);
        EXPECT_EQ(document.FooterCell(), u"Подвал");
        EXPECT_FALSE(document.Modified());
    }
    EXPECT_FALSE(document.LoadFromFile(TempPath(u"missing.cll"_s)));
}

TEST_F(StreamTest, EveryTruncationIsAnErrorThatLeavesTheDocumentAlone) {
    FillEverything();
    const TRoot* root = &document.Root();
    for (const QByteArray& bytes : {document.SaveToStream(), HandWritten}) {
        for (qsizetype size = 0; size < bytes.size(); ++size)
            ASSERT_THROW(document.LoadFromStream(bytes.first(size)), EStreamError) << size;
    }
    EXPECT_EQ(&document.Root(), root);
    EXPECT_TRUE(document.Modified());
}

TEST_F(StreamTest, DamageIsRefusedOrHarmless) {
    FillEverything();
    const QByteArray bytes = document.SaveToStream();
    for (qsizetype position = 0; position < bytes.size(); ++position) {
        for (const char byte : {'\0', '\x7F', '\xFF'}) {
            try {
                document.LoadFromStream(QByteArray(bytes).replace(position, 1, {&byte, 1}));
            } catch (const EStreamError&) {
                continue;
            }
            document.Root().ForEach([](TCell& cell) { GetText(cell); });
            CellAt(document.Root(), {50, 30});
            ASSERT_NO_THROW(Reopen()) << position;
        }
    }
}

TEST_F(StreamTest, EndlessNestingIsRefused) {
    const qsizetype bodyStart = 15;
    const qsizetype childCount = HandWritten.indexOf(QByteArray::fromHex("04FFFFFF00")) + 7;
    const QByteArray level =
        HandWritten.sliced(bodyStart, childCount - bodyStart) + QByteArray::fromHex("0201 0200");
    const QByteArray bytes = HandWritten.first(bodyStart) + level.repeated(100'000);
    EXPECT_THAT(ErrorOf([&] { document.LoadFromStream(bytes); }), HasText(u"вложенность"));
}

TEST_F(StreamTest, FailedSaveKeepsTheFile) {
    const QString path = WriteTempFile(u"a.cll"_s, "old");
    SetText(Cell(0, 0), u"中"_s);
    EXPECT_THAT(ErrorOf([&] { document.SaveToFile(path); }), HasText(u"中"));
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(StreamTest, PastedCellsKeepOnlyFreeNames) {
    Fill(Cell(0, 0), u"Kept"_s, u"1"_s);
    Fill(Cell(0, 1), u"Freed"_s, u"2"_s);
    Row(0).SetHeight(33);
    const TCopyBuffer row = CopyCell(Row(0));
    Cell(0, 1).SetName({});
    ASSERT_TRUE(PasteCell(Row(2), row));
    EXPECT_EQ(Row(2).Height(), 33);
    EXPECT_EQ(GetText(Cell(2, 0)), u"1");
    EXPECT_EQ(Cell(2, 0).Name(), u"");
    EXPECT_EQ(document.FindCell(u"Freed"_s), &Cell(2, 1));

    const TCopyBuffer whole = CopyCell(document.Root());
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(PasteCell(document.Root(), row));
    EXPECT_FALSE(PasteCell(Row(0), whole));
    TCellDocument other;
    ASSERT_TRUE(PasteCell(other.Root(), whole));
    EXPECT_EQ(GetText(other.CellByName(u"Kept"_s)), u"1");
    EXPECT_TRUE(other.Modified());
}

} // namespace
} // namespace tessara::cells::test
