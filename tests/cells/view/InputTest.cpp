#include "ControlTest.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

namespace tessara::cells::test {
namespace {

using InputTest = ControlTest;

TEST_F(InputTest, KeysMoveBetweenCells) {
    Cell(2, 0).IncludeOutLines(olNoSelect);
    const std::pair<QStringView, TCell*> steps[] = {
        {u"Shift+Tab", &Cell(0, 2)},    {u"Down, Left, Left", &Cell(1, 0)},
        {u"Down", &Cell(1, 0)},         {u"End", &Cell(3, 2)},
        {u"PgUp", &Cell(0, 2)},         {u"Escape", &Row(0)},
        {u"Home, PgDown", &Cell(3, 0)},
    };
    for (const auto& [keys, cell] : steps) {
        Press(control, keys);
        EXPECT_EQ(Selected(), cell) << keys.toString().toStdString();
    }
}

TEST_F(InputTest, KeysChangeSizesAndRows) {
    Press(control, u"Right, Ctrl+Right, Ctrl+Down");
    QTest::keyClick(&control, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Cell(0, 1).Edges(), QRect(QPoint(99, 0), QPoint(201, 21)));
    Press(control, u"Insert");
    EXPECT_EQ(Selected(), &Cell(1, 0));
    Press(control, u"Down, Ctrl+Del");
    EXPECT_THAT(Positions(document.Root()), ElementsAre(0, 21, 42, 62));
    EXPECT_EQ(Selected(), &Cell(2, 0));
    Press(control, u"Escape, Escape, Shift+Del");
    EXPECT_EQ(document.Root().CellCount(), 4);
}

TEST_F(InputTest, JumpLinkOpensTheOtherCell) {
    Cell(3, 2).SetName(u"Target"_s);
    Cell(0, 1).SetLinkKind(lkJump);
    Cell(0, 1).SetLink(u"target"_s);
    Click(control, Spot(0, 1));
    EXPECT_EQ(control.Editing().EditingCell(), &Cell(3, 2));
}

TEST_F(InputTest, ShiftMarksCells) {
    const auto& marks = document.Selection().Marked().Marks();
    Press(control, u"Shift+Right, Shift+Right, Shift+Left");
    Click(control, Spot(2, 2), Qt::ShiftModifier);
    EXPECT_THAT(marks, ElementsAre(&Cell(0, 0), &Cell(0, 1), &Cell(2, 2)));
    EXPECT_EQ(Picture().pixelColor(Spot(2, 2)), Qt::black);

    Type(control, u"я\t");
    EXPECT_EQ(GetText(Cell(2, 2)), u"я");
    EXPECT_THAT(marks, ElementsAre());
    EXPECT_EQ(Picture().pixelColor(Spot(0, 1)), Qt::white);
}

TEST_F(InputTest, DraggingBordersAndTheDocument) {
    Drag(control, {101, 30}, {140, 30});
    EXPECT_THAT(Positions(Row(1)), ElementsAre(0, 140, 200));
    EXPECT_TRUE(document.Modified());
    Drag(control, {301, 81}, {350, 120});
    EXPECT_EQ(document.Root().Edges(), QRect(QPoint(0, 0), QPoint(350, 120)));

    QTest::mousePress(control.viewport(), Qt::LeftButton, {}, {350, 110});
    QTest::mouseMove(control.viewport(), {380, 110});
    EXPECT_EQ(document.Root().Width(), 380);
    Press(control, u"Escape");
    QTest::mouseRelease(control.viewport(), Qt::LeftButton, {}, {380, 110});
    EXPECT_EQ(document.Root().Width(), 350);
}

TEST_F(InputTest, ScrollingFollowsTheSelectionAndTheWheel) {
    document.Root().SetHeight(5000);
    Row(2).SetHeight(900);
    Press(control, u"End");
    EXPECT_EQ(control.ScrollOrigin().y(), Row(3).Position());
    QWheelEvent notch({}, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control.viewport(), &notch);
    Drag(control, {50, 16}, {50, 30});
    EXPECT_EQ(Row(2).Height(), 914);
}

TEST_F(InputTest, LinkedScrollBarAndRecordFollowEachOther) {
    Row(0).SetName(u"Table"_s);
    MakeRecords(Row(0), {u"1"_s, u"2"_s, u"3"_s});
    SetVisibleRecords(Row(0), 2);
    Fill(Cell(1, 0), u"Bar"_s).SetLink(u"Table"_s);
    Cell(1, 0).SetLinkKind(lkScrollBar);
    document.LoadFromStream(document.SaveToStream());
    Settle();
    auto* bar = control.viewport()->findChild<QScrollBar*>();
    ASSERT_TRUE(bar && bar->isVisible());
    Click(*bar, {bar->width() - 3, bar->height() / 2});
    EXPECT_EQ(Selected(), &Cell(1, 0));
    EXPECT_EQ(GetText(Cell(0, 0)), u"2");
    Next(Row(0));
    Settle();
    EXPECT_EQ(bar->value(), 2);
    EXPECT_FALSE(document.Modified());
}

TEST_F(InputTest, HostedControlLivesAsLongAsItsCell) {
    SetControlClass(Fill(Cell(1, 1), {}, u"Оплачено"_s), u"TCheckBox"_s);
    Settle();
    const QPointer box = control.findChild<QCheckBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), u"Оплачено");
    Row(0).SetHeight(40);
    Settle();
    EXPECT_EQ(box->geometry(), InnerRect(Cell(1, 1).Edges()));
    Row(1).Delete(true);
    Settle();
    EXPECT_FALSE(box);
}

} // namespace
} // namespace tessara::cells::test
