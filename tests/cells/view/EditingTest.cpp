#include "ControlTest.h"

#include <QAction>

namespace tessara::cells::test {
namespace {

using EditingTest = ControlTest;

TEST_F(EditingTest, TypingReplacesAndEnterAppends) {
    Cell(0, 2).SetFormula(u"PREV*PREV[1]"_s);
    SetText(Cell(0, 0), u"старое"_s);
    Type(control, u"12,5\t4\t");
    EXPECT_EQ(GetText(Cell(0, 2)), u"50");

    Press(control, u"Down, Return");
    Type(control, u"раз\nдва");
    Press(control, u"Down, Right, F2");
    EXPECT_EQ(Selected(), &Cell(1, 2));
    EXPECT_EQ(GetText(Cell(1, 2)), u"раз\r\nдва");
    Press(control, u"Backspace, F2");
    EXPECT_EQ(GetText(Cell(1, 2)), u"");
    EXPECT_TRUE(control.hasFocus());
}

TEST_F(EditingTest, EscapeAndAnUntouchedEditorStoreNothing) {
    int stored = 0;
    control.OnSetCellText = [&](TCell&) { ++stored; };
    Type(control, u"а");
    Press(control, u"Escape");
    Click(control, Spot(0, 0));
    EXPECT_TRUE(IsEditing());
    Click(control, Spot(1, 1));
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(document.Modified());
}

TEST_F(EditingTest, SavingTakesWhatIsBeingTypedAndLoadingDropsIt) {
    Type(control, u"да");
    const QByteArray saved = document.SaveToStream();
    Type(control, u"нет");
    document.LoadFromStream(saved);
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(GetText(Cell(0, 0)), u"да");
    EXPECT_EQ(Selected(), &Cell(0, 0));
}

TEST_F(EditingTest, ProtectedCellsKeepTheirText) {
    SetText(Cell(0, 0), u"цел"_s);
    for (const TCellOutLine protection : {olNoEditing, olReadOnly}) {
        Cell(0, 0).SetOutLines(protection);
        Type(control, u"х");
        EXPECT_EQ(IsEditing(), protection == olReadOnly);
        control.EndEdit(true);
        EXPECT_EQ(GetText(Cell(0, 0)), u"цел");
    }
    control.Options = {};
    Type(control, u"х");
    Press(control, u"Insert, Shift+Del");
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(document.Root().CellCount() * Row(0).CellCount(), 12);
}

TEST_F(EditingTest, SingleLineCellIsLeftAtTheEndsOfItsText) {
    Cell(1, 1).IncludeOutLines(olSingleLine | olEditFormat);
    Cell(1, 1).Select();
    Type(control, u"я");
    Press(control, u"Left");
    EXPECT_TRUE(IsEditing());
    Press(control, u"Left");
    EXPECT_EQ(Selected(), &Cell(1, 0));
    EXPECT_EQ(Cell(1, 1).Format(), u"я");
}

TEST_F(EditingTest, InputMask) {
    Cell(0, 0).SetEditMask(u"00.00"_s);
    Type(control, u"12х34\n");
    EXPECT_EQ(GetText(Cell(0, 0)), u"12.34");
    Type(control, u"9\n");
    EXPECT_EQ(GetText(Cell(0, 0)), u"92.34");
}

TEST_F(EditingTest, PickListAndEllipsis) {
    Cell(0, 0).IncludeOutLines(olPickList);
    control.OnDropDownList = [](TCell&, QStringList& items) { items = {u"шт."_s, u"кг"_s}; };
    dialogs.PickMenuItem(u"кг"_s);
    Press(control, u"F2, Alt+Down");
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    SavePicture(control, u"cells-pick-list"_s);
    Press(control, u"Tab");
    EXPECT_EQ(GetText(Cell(0, 0)), u"кг");

    Cell(0, 1).IncludeOutLines(olEllipsis);
    control.OnEditButtonClick = [&](TCell&) {
        control.Editing().TextEditor()->SetText(u"из окна"_s);
    };
    Press(control, u"F2");
    Trigger(control, u"sbButton");
    SavePicture(control, u"cells-ellipsis"_s);
    Press(control, u"F2");
    EXPECT_EQ(GetText(Cell(0, 1)), u"из окна");
}

TEST_F(EditingTest, OneWordOfARichCellBecomesBold) {
    QAction menuItem;
    menuItem.setShortcut(Qt::CTRL | Qt::Key_B);
    control.addAction(&menuItem);
    TCell& cell = Fill(Cell(0, 0), {}, u"было "_s);
    cell.IncludeOutLines(olRichText);
    Press(control, u"F2");
    Type(control, u"слово");
    Press(control, u"Ctrl+Shift+Left, Ctrl+B, F2");
    document.LoadFromStream(document.SaveToStream());
    const TRichText expected{u"было слово"_s, {{{}, 5}, {{.Style = fsBold}, 5}}};
    EXPECT_EQ(GetDisplayText(Cell(0, 0)), expected);
}

TEST_F(EditingTest, RichTextPassesThroughTheEditorWhole) {
    const TCellFont odd{u"Нет такого"_s, 11, fsItalic, Qt::red, 2, fpFixed};
    TRichText text;
    text.Append(u"а\u00A0\r\n\r\n", odd);
    text.Append(u"б\r\nв", {.Size = 7});
    Cell(0, 0).IncludeOutLines(olRichText);
    SetRichText(Cell(0, 0), text);
    document.SetModified(false);
    Press(control, u"F2, F2");
    EXPECT_FALSE(document.Modified());

    Press(control, u"F2, Ctrl+U");
    Type(control, u"г");
    EXPECT_EQ(control.Editing().RichEditor()->CaretLine(), 3);
    Press(control, u"F2");
    text.Append(u"г", {.Size = 7, .Style = fsUnderline});
    EXPECT_EQ(GetDisplayText(Cell(0, 0)), text);
}

TEST_F(EditingTest, TypedTextStaysInItsRecord) {
    SetClusterKind(Row(0), ckDown);
    for (const QStringView value : {u"10", u"20"}) {
        Type(control, value);
        Press(control, u"F2, Insert");
    }
    Type(control, u"30");
    First(Row(0));
    EXPECT_EQ(GetText(Cell(0, 0)), u"10");
    Click(control, Spot(2, 0));
    EXPECT_EQ(GetText(Cell(0, 0)), u"30");
    Press(control, u"Up, Ctrl+Del, Ctrl+Down");
    EXPECT_EQ(GetText(Cell(0, 0)), u"30");
    EXPECT_EQ(GetRecordCount(Row(0)), 2);

    dialogs.ExpectMessage(u"входит в кластер данных"_s);
    Press(control, u"Shift+Del");
}

} // namespace
} // namespace tessara::cells::test
