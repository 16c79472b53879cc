#include "EditorTest.h"

namespace tessara::scriptedit::test {
namespace {

using testing::ElementsAre;

class FoldingTest : public EditorTest {
protected:
    FoldingTest() {
        editor.SetOptions(eoFolding | eoAutoFolding);
        SetText(u"{{{ a\r\n1\r\n{{{ b\r\n2\r\n}}}\r\n}}}\r\nend\r\n"_s);
    }

    std::vector<std::pair<int, int>> Spans() {
        std::vector<std::pair<int, int>> spans;
        for (const auto& region : editor.Regions())
            spans.emplace_back(region->StartLine(), region->EndLine());
        return spans;
    }
    TFoldingRegion& RegionAt(int line) { return *editor.FindFoldingRegion(line, 0xFF, 0); }
};

TEST_F(FoldingTest, MarkersMakeNestedRegionsThatFollowEditsAndStayFolded) {
    EXPECT_THAT(Spans(), ElementsAre(std::pair(2, 4), std::pair(0, 5)));
    Caret(2, 1);
    Click(editor, QPoint(editor.GutterWidth() - 8, Spot(0, 0).y()));
    EXPECT_TRUE(RegionAt(0).Collapsed());
    EXPECT_EQ(editor.CaretY(), 0) << "a caret inside a collapsed region goes to its first line";
    EXPECT_EQ(editor.LineAtY(editor.LineHeight() * 3 / 2), 6);
    EXPECT_EQ(editor.LastVisibleLine(), 6);

    Caret(0, 0);
    Press(editor, u"Return");
    EXPECT_THAT(Spans(), ElementsAre(std::pair(3, 5), std::pair(1, 6)));
    EXPECT_TRUE(RegionAt(1).Collapsed());
    Caret(0, 1);
    Press(editor, u"Del, Del, Del");
    EXPECT_EQ(Lines()[1], u" a");
    EXPECT_THAT(Spans(), ElementsAre(std::pair(3, 5))) << "the opener is gone";
}

TEST_F(FoldingTest, KeysAndMenuFoldAndUnfold) {
    Caret(0, 3);
    Press(editor, u"Ctrl+-");
    EXPECT_FALSE(RegionAt(2).Collapsed()) << "only the numeric pad folds";
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QApplication::sendEvent(&editor, &minus);
    EXPECT_TRUE(RegionAt(2).Collapsed());
    EXPECT_EQ(editor.CaretY(), 2);
    editor.EditMenuClick(11);
    EXPECT_TRUE(RegionAt(0).Collapsed());
    editor.GotoLine(3);
    EXPECT_FALSE(RegionAt(0).Collapsed());
    EXPECT_FALSE(RegionAt(2).Collapsed());
    EXPECT_EQ(editor.CaretY(), 3);
}

TEST_F(FoldingTest, UndoneInsertMovesRegionsBack) {
    const TFoldingRegion* host = editor.Regions().Add(u"host"_s, 3, 6);
    Caret(0, 2);
    Press(editor, u"Return");
    EXPECT_EQ(host->StartLine(), 4);
    EXPECT_EQ(host->EndLine(), 7);
    Press(editor, u"Ctrl+Z");
    EXPECT_EQ(host->StartLine(), 3);
    EXPECT_EQ(host->EndLine(), 6);
    EXPECT_THAT(Spans(),
                testing::UnorderedElementsAre(std::pair(2, 4), std::pair(0, 5), std::pair(3, 6)));

    // Lines pasted and deleted many at a time go back in one move, and so do the regions.
    Caret(0, 1);
    editor.PasteText(u"p\r\nq\r\nr\r\n"_s);
    EXPECT_EQ(host->StartLine(), 6);
    EXPECT_EQ(host->EndLine(), 9);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(host->StartLine(), 3);
    EXPECT_EQ(host->EndLine(), 6);
    editor.SelectBlock({0, 1}, {0, 3});
    editor.DeleteSelection(true);
    EXPECT_EQ(host->StartLine(), 1);
    EXPECT_EQ(host->EndLine(), 4);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(host->EndLine(), 6);
}

TEST_F(FoldingTest, SwitchingFoldingOffDeletesRegionsAndTheyReturn) {
    editor.SetOptions(eoAutoFolding);
    EXPECT_EQ(editor.Regions().Count(), 0);
    editor.SetOptions(eoFolding | eoAutoFolding);
    EXPECT_EQ(editor.Regions().Count(), 2);
}

TEST_F(FoldingTest, AFirstRowThatGoesIntoAFoldMovesUp) {
    editor.resize(600, editor.LineHeight() * 3 + editor.horizontalScrollBar()->height() + 4);
    Settle();
    editor.SetTopLine(3, true);
    ASSERT_EQ(editor.TopLine(), 3);
    RegionAt(2).SetCollapsed(true);
    EXPECT_EQ(editor.TopLine(), 2);
    EXPECT_EQ(editor.GetLineRect(2).top(), 0);
}

TEST_F(FoldingTest, CaretMenuPositionCountsVisibleRows) {
    RegionAt(0).SetCollapsed(true);
    Caret(0, 6);
    EXPECT_EQ(editor.GetCaretClientPos().y(), 2 * editor.LineHeight());
    editor.Regions().DeleteKinds(KindBit(fkAuto));
    EXPECT_EQ(editor.Regions().Count(), 0);
}

} // namespace
} // namespace tessara::scriptedit::test
