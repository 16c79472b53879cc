#include "GridFixture.h"

#include "platform/grid/DBNavigator.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/Actions.h"

namespace tessara::test {
namespace {

TEST_F(GridTest, KeyboardEditsTextListAndCheck) {
    Type(grid, u"Груша");
    Press(grid, u"Tab");
    Type(grid, u"1,25\t");
    Press(grid, u"Alt+Down, Down, Return, Right, Space, Down");
    EXPECT_EQ(goods.RecNo(), 2);
    EXPECT_FALSE(goods.IsEditing());
    EXPECT_EQ(Cell(grid, 0, u"Name").Text(), u"Груша");
    EXPECT_EQ(Cell(grid, 0, u"Price").Text(), u"1,25");
    EXPECT_EQ(Cell(grid, 0, u"Kind").Text(), u"Овощ");
    EXPECT_FALSE(Cell(grid, 0, u"Sold").Checked());
    EXPECT_EQ(notified.count(gnModified), 4);
}

TEST_F(GridTest, RefusedTextStaysInTheEditorUntilEscape) {
    dialogs.ExpectMessage(u"много"_s).ExpectMessage(u"много"_s);
    Cell(grid, 0, u"Price").Enter(u"много");
    Press(grid, u"Down");
    EXPECT_EQ(goods.RecNo(), 1);
    EXPECT_EQ(dynamic_cast<QLineEdit&>(*window.focusWidget()).text(), u"много");
    Press(grid, u"Esc, Esc");
    EXPECT_FALSE(goods.IsEditing());
    EXPECT_EQ(Cell(grid, 0, u"Price").Text(), u"12,5");
}

TEST_F(GridTest, RefusedPostKeepsTheRecordInEditing) {
    goods.BeforePost = [] { throw Exception(u"Нельзя"_s); };
    Cell(grid, 0, u"Name").Enter(u"Слива");
    dialogs.ExpectMessage(u"Нельзя"_s);
    EXPECT_THROW(Cell(grid, 2, u"Sold").ClickCheck(), Exception);
    EXPECT_TRUE(goods.IsEditing());
    EXPECT_EQ(Names(), u"Слива Ёлка Арбуз Репа");
}

TEST_F(GridTest, TypedTextIsStoredBeforeAnythingElseHappens) {
    QString saved;
    MakeAction(&window, {.name = u"miSave", .shortcut = u"Ctrl+P"},
               [&] { saved = goods[u"Name"_s].AsString(); });
    const std::function<void()> ways[] = {[&] { Press(grid, u"Ctrl+P"); },
                                          [&] {
                                              Click(*other, {3, 3});
                                          },
                                          [&] { goods.Post(); }, [&] { other->setFocus(); },
                                          [&] { window.close(); }};
    for (int i = 0; const auto& leave : ways) {
        Type(grid, QString::number(++i));
        leave();
        Settle();
        EXPECT_EQ(goods[u"Name"_s].AsString(), QString::number(i));
    }
    EXPECT_EQ(saved, u"1");
}

TEST_F(GridTest, SizeLimitsTypingButKeepsALongerValue) {
    Cell(grid, 0, u"Name").Enter(u"123456789012345");
    EXPECT_EQ(Cell(grid, 0, u"Name").Text(), u"123456789012");
    goods[u"Name"_s].SetAsString(QString(40, u'я'));
    Press(grid, u"F2, Return");
    EXPECT_EQ(goods[u"Name"_s].AsString().size(), 40);
}

TEST_F(GridTest, InsertsAppendsAndDeletes) {
    Press(grid, u"Ins");
    Type(grid, u"Лук\n");
    Press(grid, u"Ctrl+End, Down, Down, Up");
    EXPECT_EQ(goods.RowCount(), 5) << "an untouched new record is dropped";
    Press(grid, u"Down");
    Type(grid, u"Мак");
    SelectRows(grid, {0, 1});
    dialogs.Answer(Button::No).Answer(Button::Yes, u"(2)"_s);
    const QString before = Names();
    Press(grid, u"Ctrl+Del");
    EXPECT_EQ(Names(), before);
    Press(grid, u"Ctrl+Del");
    EXPECT_EQ(goods.RowCount(), 4);
    EXPECT_TRUE(Names().endsWith(u"Репа Мак"));
}

TEST_F(GridTest, TheFirstRecordIsTypedIntoTheBlankRow) {
    goods.Clear();
    Cell(grid, 0, u"Name").Enter(u"Первый");
    PostRecord(grid);
    EXPECT_EQ(goods.RecordCount(), 1);
    EXPECT_EQ(Names(), u"Первый");
}

TEST_F(GridTest, EditabilityByGridCellAndColumn) {
    GridColumn(grid, u"Name").OnCanEdit = [&] { return !goods[u"Sold"_s].AsBoolean(); };
    EXPECT_FALSE(Cell(grid, 0, u"Name").AcceptsTyping());
    EXPECT_TRUE(Cell(grid, 1, u"Name").AcceptsTyping());
    GridColumn(grid, u"Sold").SetReadOnly(true);
    Cell(grid, 1, u"Sold").ClickCheck();
    EXPECT_TRUE(Cell(grid, 1, u"Sold").Checked()) << "read-only stops only typing";
    grid.OnModifyQuery = [](TModifyKind, bool& allow) { allow = false; };
    Cell(grid, 2, u"Sold").ClickCheck();
    Press(grid, u"Ins, Ctrl+Del");
    EXPECT_FALSE(Cell(grid, 2, u"Sold").Checked());
    EXPECT_EQ(goods.RowCount(), 4);
}

TEST_F(GridTest, OneCellCombinesCheckTicksAndEllipsis) {
    TMultiCheckState state = mcsUnchecked;
    int ticks = 0;
    int presses = 0;
    auto& column = grid.Columns().Add({.name = u"cgAll"_s,
                                       .style = ebsCheck | ebsCheckList | ebsEllipsis,
                                       .pickList = {u"а"_s, u"б"_s}});
    column.SetCheckCycle({mcsUnchecked, mcsHorizontal, mcsVertical});
    column.OnGetCheckState = [&] { return state; };
    column.OnSetCheckState = [&](TMultiCheckState next) { state = next; };
    column.OnGetListCheckState = [&](const QStringList&, int index) {
        return (ticks >> index & 1) != 0;
    };
    column.OnSetListCheckState = [&](const QStringList&, int index, bool) { ticks ^= 1 << index; };
    column.OnEditButtonClick = [&] { presses += goods.RecNo(); };
    const TCellDriver cell = Cell(grid, 2, u"cgAll");
    cell.ClickCheck();
    cell.ClickCheck();
    cell.Tick(u"б"_s);
    cell.ClickEllipsis();
    Press(grid, u"Ctrl+Return");
    EXPECT_EQ(cell.Check(), mcsVertical);
    EXPECT_EQ(cell.TickedItems(), QStringList{u"б"_s});
    EXPECT_EQ(presses, 6);

    grid.ChangeDimensions().buttonSize = 40;
    const TCellLayout wide(grid.View().CellRect(2, column), cell.Look());
    EXPECT_EQ(wide.Rect(TCellPart::EllipsisButton).width(), 40);
    EXPECT_EQ(wide.Rect(TCellPart::ListButton).width(), 40);
    cell.ClickEllipsis();
    EXPECT_EQ(presses, 9);
}

TEST_F(GridTest, RecordsAndCellsTravelThroughTheClipboard) {
    SelectRows(grid, {3, 0});
    Press(grid, u"Ctrl+C, Ctrl+V");
    EXPECT_TRUE(ClipboardText().startsWith(u"Репа\t7\tОвощ\t"));
    EXPECT_EQ(Names(), u"Яблоко Ёлка Арбуз Репа Репа Яблоко");
    EXPECT_TRUE(Cell(grid, 5, u"Sold").Checked());
    EXPECT_EQ(notified.count(gnBeforePaste), 1);

    SetClipboardText(u"Лук\t3,5\tОвощ\r\nМак\tдорого\r\n"_s);
    dialogs.ExpectMessage(u"дорого"_s);
    Press(grid, u"Ctrl+V, Esc");
    EXPECT_EQ(Cell(grid, 6, u"Kind").Text(), u"Овощ");
    EXPECT_EQ(notified.count(gnAfterPaste), 2);

    GridColumn(grid, u"Kind").SetCopyFields(u"Price"_s);
    Cell(grid, 6, u"Kind").Select();
    Press(grid, u"Ctrl+C");
    SelectRows(grid, {0, 1});
    Press(grid, u"Ctrl+V");
    EXPECT_EQ(ColumnTexts(grid, u"Price").first(3).join(u' '), u"3,5 3,5 7");
}

TEST_F(GridTest, NavigatorAndUpdatesButtonFollowTheGrid) {
    goods.SetCachedUpdates(true);
    goods.SetUpdateRecordTypes(rtUnmodified | rtModified | rtDeleted);
    TDBNavigator navigator(&grid);
    navigator.SetConfirmDelete(false);
    TUpdatesButton updates;
    updates.Link(goods);
    EXPECT_FALSE(Find<QAction>(navigator, u"nbPrior").isEnabled());
    EXPECT_FALSE(updates.isEnabled());
    Trigger(navigator, u"nbLast");
    Trigger(navigator, u"nbDelete");
    EXPECT_TRUE(Cell(grid, 3, u"Name").Look().font.strikeOut());
    EXPECT_TRUE(updates.isEnabled());
    Trigger(updates, u"miCancelUpdates");
    EXPECT_FALSE(Cell(grid, 3, u"Name").Look().font.strikeOut());
    EXPECT_FALSE(updates.isEnabled());

    grid.OnKeyMission = [&](TKeyMission mission) {
        if (mission == kmApply)
            updates.ApplyUpdates();
        return mission == kmApply;
    };
    Type(grid, u"Лук");
    Press(grid, u"Ctrl+S");
    goods.CancelUpdates();
    EXPECT_EQ(Cell(grid, 3, u"Name").Text(), u"Лук");
}

TEST_F(GridTest, RandomUseLeavesTheCursorOnARecord) {
    static constexpr QStringView Keys[] = {
        u"Up",     u"Down",   u"Left",     u"Right",    u"Return", u"Esc",   u"Tab",
        u"Ins",    u"Del",    u"Ctrl+Del", u"Space",    u"7",      u"Z",     u"Ctrl+C",
        u"Ctrl+V", u"Ctrl+B", u"Alt+Down", u"Shift+Up", u"PgDown", u"Ctrl+F"};
    dialogs.CancelAll();
    grid.SetOptions((DefaultGridOptions | goAutoFilter | goFooter).setFlag(goConfirmDelete, false));
    GridColumn(grid, u"Price").SetTotal(gkAvg);
    GridColumn(grid, u"Sold").ChangeTitle().level = 1;
    QRandomGenerator random(5);
    const auto point = [&] { return QPoint(random.bounded(450), random.bounded(90)); };
    for (int step = 0; step < 1500; ++step) {
        if (QWidget* popup = QApplication::activePopupWidget())
            Press(*popup, u"Down, Return");
        switch (random.bounded(12)) {
        case 0:
            Click(grid.View(), point());
            break;
        case 1:
            Drag(grid.View().Titles(), point() / 2, point());
            break;
        case 2:
            Click(grid.View().Titles(), {point().x(), 10});
            break;
        case 3:
            grid.SetPlaneView(random.bounded(4) == 0);
            break;
        default:
            Press(grid, Keys[random.bounded(int(std::size(Keys)))]);
        }
        ASSERT_EQ(grid.Records().CurrentRow() >= 0, goods.RowCount() > 0) << step;
    }
}

TEST_F(GridTest, SurvivesLosingItsColumnAndItsDataSetWhileTyping) {
    auto copy = std::make_unique<TStaticSet>();
    copy->AddField<TStringField>(u"Name"_s);
    copy->AddField<TFloatField>(u"Price"_s);
    copy->Open();
    grid.SetDataSet(copy.get());
    Type(grid, u"а");
    delete &GridColumn(grid, u"Name");
    Settle();
    EXPECT_FALSE(grid.Editor().IsOpen());
    Type(grid, u"1");
    copy.reset();
    window.grab();
    Press(grid, u"Down, F2, Ctrl+C, Ctrl+A");
    EXPECT_FALSE(grid.Editor().IsOpen());
}

} // namespace
} // namespace tessara::test
