#include "GridFixture.h"

#include "platform/com/rtti/ClassInfo.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridToolButton.h"
#include "platform/grid/GridView.h"

#include <QHelpEvent>
#include <QToolTip>

namespace tessara::test {
namespace {

TEST_F(GridTest, TitlesSortByOneOrSeveralColumns) {
    ClickTitle(grid, u"Name");
    EXPECT_EQ(Names(), u"Арбуз Ёлка Репа Яблоко");
    ClickTitle(grid, u"Price");
    ClickTitle(grid, u"Name", Qt::ControlModifier);
    ClickTitle(grid, u"Name", Qt::ControlModifier);
    EXPECT_EQ(Names(), u"Репа Арбуз Яблоко Ёлка");
    EXPECT_EQ(grid.Order().SortList(), (QStringList{u"Price=1"_s, u"Name=2"_s}));
}

TEST_F(GridTest, TitleFiltersAddToTheOwnersFilter) {
    goods.SetFilter(u"Price < 100"_s);
    goods.SetFiltered(true);
    grid.SetOption(goAutoFilter, true);
    FilterColumn(grid, u"Kind", u"Фрукт"_s);
    EXPECT_EQ(Names(), u"Яблоко Арбуз");
    FilterColumn(grid, u"Price", u"12,5"_s);
    EXPECT_EQ(Names(), u"Яблоко");
    FilterColumn(grid, u"Price", u"(Все)"_s);
    FilterColumn(grid, u"Kind", u"(Пусто)"_s);
    EXPECT_EQ(Names(), u"");
    grid.Order().ClearColumnFilters();
    EXPECT_EQ(Names(), u"Яблоко Арбуз Репа");
}

TEST_F(GridTest, AFilterValueIsNeverReadAsAnExpression) {
    Cell(grid, 1, u"Name").Enter(u"'or'%1");
    grid.SetOption(goAutoFilter, true);
    FilterColumn(grid, u"Name", u"'or'%1"_s);
    EXPECT_EQ(Names(), u"'or'%1");
}

TEST_F(GridTest, SelectionKeepsItsOrderThroughSortingAndDeleting) {
    SelectRows(grid, {3, 0, 2});
    ClickTitle(grid, u"Name");
    ASSERT_TRUE(goods.Locate(u"Name"_s, u"Яблоко"));
    goods.Delete();
    QStringList visited;
    grid.Records().ForSelection([&] {
        visited.append(goods[u"Name"_s].AsString());
        return true;
    });
    EXPECT_EQ(visited.join(u' '), u"Репа Арбуз");
    EXPECT_EQ(grid.Records().ListField(goods[u"Price"_s], gkSum), Variant(14.0));
    Press(grid, u"Ctrl+Home, Shift+Down");
    EXPECT_EQ(grid.Selection().Rows(), (QList{0, 1}));
    Press(grid, u"Down");
    EXPECT_TRUE(grid.Selection().IsEmpty());
}

TEST_F(GridTest, TypingInAReadOnlyGridSearches) {
    grid.SetReadOnly(true);
    Type(grid, u"р");
    EXPECT_EQ(goods.RecNo(), 4) << "a word that starts so wins over one that contains it";
    Type(grid, u"б");
    EXPECT_EQ(goods.RecNo(), 3);
    Press(grid, u"Esc");
    EXPECT_FALSE(grid.IsSearching());
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(GridTest, FixedColumnsStayWhileTheOthersScroll) {
    TGridColumn& sold = GridColumn(grid, u"Sold");
    sold.SetFixed(true);
    for (int i = 0; i < 100; ++i)
        goods.AppendRecord({QString::number(i)});
    for (int i = 0; i < 10; ++i)
        grid.Columns().Add({.caption = QString::number(i), .width = 150});
    Press(grid, u"Ctrl+Home, End, Ctrl+End");
    EXPECT_EQ(grid.View().CellRect(103, sold).left(), 0);
    EXPECT_TRUE(
        grid.View().viewport()->rect().contains(grid.View().CellRect(103, GridColumn(grid, u"9"))));
    goods.First();
    Settle();
    EXPECT_EQ(grid.TopRow(), 0);
}

TEST_F(GridTest, DraggedLayoutSurvivesAsStateText) {
    const QString initial = grid.SaveState();
    GridColumn(grid, u"Kind").ChangeTitle().level = 1;
    Settle();
    TGridHeader& titles = grid.View().Titles();
    const int width = GridColumn(grid, u"Name").Width();
    Drag(titles, {width - 1, 8}, {width + 29, 8});
    Drag(titles, {titles.SectionRect(1).center().x(), 8}, {8, 8});
    EXPECT_EQ(Titles(grid).join(u' '), u"Цена Kind Название Sold");
    Click(titles, {8, 8});
    TGridToolButton button(TGridTool::Columns, &grid);
    dialogs.PickMenuItem(u"Sold"_s);
    button.click();
    EXPECT_TRUE(notified.contains(gnColumnsSized));
    const QString state = grid.SaveState();

    grid.LoadState(initial);
    GridColumn(grid, u"Sold").SetVisible(true);
    grid.LoadState(u"{\"columns\": [1, {\"key\": 5}"_s);
    EXPECT_EQ(Titles(grid).join(u' '), u"Название Цена Kind Sold");
    grid.LoadState(state);
    EXPECT_EQ(Titles(grid).join(u' '), u"Цена Название");
    EXPECT_EQ(GridColumn(grid, u"Name").Width(), width + 30);
}

TEST_F(GridTest, RotatedViewSwapsTheArrowsAndStillEdits) {
    TGridToolButton(TGridTool::Rotation, &grid).click();
    Press(grid, u"Right, Down");
    Type(grid, u"9\n");
    EXPECT_EQ(Cell(grid, 1, u"Price").Text(), u"9");
    Cell(grid, 3, u"Kind").Pick(u"Фрукт"_s);
    EXPECT_EQ(Cell(grid, 3, u"Kind").Text(), u"Фрукт");
    SavePicture(window, u"grid-rotated"_s);
}

TEST_F(GridTest, FooterTotalsFollowTheData) {
    TGridColumn& price = GridColumn(grid, u"Price");
    price.SetTotal(gkSum, u"Итого %s"_s);
    EXPECT_EQ(grid.Footer().TotalText(price), u"Итого 326,5");
    goods.Delete();
    EXPECT_EQ(grid.Footer().TotalText(price), u"Итого 314");

    // A total cut short by its column shows whole as the hint; one that fits has none.
    grid.SetOption(goFooter, true);
    const auto footerHint = [&](const TGridColumn& column) {
        Settle();
        const TGridHeader& titles = grid.View().Titles();
        const int section = int(grid.Columns().Shown().indexOf(&column));
        const QPoint point(titles.x() + titles.sectionViewportPosition(section) + 5,
                           grid.Footer().height() / 2);
        QHelpEvent event(QEvent::ToolTip, point, grid.Footer().mapToGlobal(point));
        QCoreApplication::sendEvent(&grid.Footer(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    price.SetWidth(200);
    EXPECT_EQ(footerHint(price), u"");
    price.SetWidth(30);
    EXPECT_TRUE(footerHint(price).contains(u"Итого 314"));
}

TEST_F(GridTest, HandlersDescribeEachRecordWithoutMovingTheCursor) {
    TNodeState node = nsClosed;
    auto& tree = grid.Columns().Add<TNodeColumn>({.caption = u"Дерево"_s, .fixed = true});
    tree.OnGetText = [&] { return u"Узел %1"_s.arg(goods.RecNo()); };
    tree.OnGetLevel = [&] { return goods.RecNo() > 1 ? 1 : 0; };
    tree.OnGetNodeState = [&] { return goods.RecNo() > 1 ? nsLeaf : node; };
    tree.OnSetNodeState = [&](TNodeState state) { node = state; };
    tree.OnGetHint = [&] { return u"<b>"_s + goods[u"Name"_s].AsString(); };
    GridColumn(grid, u"Price").OnGetText = [&] {
        return goods.RecNo() == 2 ? throw Exception(u"Сбой"_s) : u"0"_s;
    };
    grid.OnDrawRecord = [&](TDrawInfo& info) { info.font.setBold(goods[u"Sold"_s].AsBoolean()); };
    grid.OnGetImageIndex = [&](QList<int>& images, QString&) {
        images = goods.RecNo() == 2 ? QList{0, 1} : QList<int>();
    };
    grid.OnGetTitleText = [&] { return u"Товар: "_s + goods[u"Name"_s].AsString(); };
    grid.ChangeDimensions() = {.indicatorSize = 54,
                               .recordImages = {Icon(u"dialog-warning"), Icon(u"dialog-error")}};
    grid.SetOptions(DefaultGridOptions | goAutoFilter | goFooter);
    GridColumn(grid, u"Sold").ChangeTitle().level = 1;
    GridColumn(grid, u"Name").SetTotal(gkCount);
    Cell(grid, 0, u"Дерево").ClickPart(TCellPart::Node);
    EXPECT_EQ(node, nsOpen);
    EXPECT_EQ(Cell(grid, 2, u"Дерево").Hint(), u"<b>Арбуз");
    EXPECT_EQ(Cell(grid, 1, u"Price").Text(), u"Сбой");
    EXPECT_TRUE(Cell(grid, 3, u"Name").Look().font.bold());
    EXPECT_FALSE(Cell(grid, 2, u"Name").Look().font.bold());
    EXPECT_EQ(goods.RecNo(), 1);
    ClickTitle(grid, u"Name");
    Cell(grid, 2, u"Kind").Select();
    Press(grid, u"Ctrl+B, Shift+Down");
    SavePicture(window, u"grid"_s);
}

TEST_F(GridTest, ATitleIsReachedAsAPublishedProperty) {
    TGridColumn& column = GridColumn(grid, u"Sold");
    EXPECT_EQ(ClassOf(column).Name(), u"TCheckColumn");
    QObject& title = *ClassOf(column).FindProperty(u"Title"_s)->getObject(column);
    ClassOf(title).FindProperty(u"Caption"_s)->set(title, u"Продано");
    EXPECT_EQ(Titles(grid).last(), u"Продано");
}

TEST_F(GridTest, GroupingIsAskedOfTheOwnerWhoMayMergeAndExpandRows) {
    QString asked;
    grid.OnGroupByColumns = [&](const QStringList& grouped, const QString& sort) {
        asked = grouped.join(u',') + u'|' + sort;
    };
    grid.OnMergeRecord = [&] { return goods.RecNo() == 1; };
    grid.OnWalkRecord = [&](const TRecordVisitor& visit) { return goods.RecNo() == 1 || visit(); };
    GridColumn(grid, u"Kind").ChangeTitle().options |= toGroupable;
    grid.Order().SortBy(GridColumn(grid, u"Price"), sdDescending);
    dialogs.PickMenuItem(u"Группировать по столбцу"_s);
    OpenContextMenu(grid.View().Titles(), grid.View().Titles().SectionRect(2).center());
    EXPECT_EQ(asked, u"Kind|Price DESC");
    EXPECT_EQ(grid.View().CellRect(0, GridColumn(grid, u"Name")).right(),
              grid.View().CellRect(1, GridColumn(grid, u"Sold")).right());

    TStaticSet copy;
    copy.AddField<TStringField>(u"Name"_s);
    copy.Open();
    SelectRows(grid, {0, 1});
    grid.Records().CopyRecordsToDataSet(copy, true);
    EXPECT_EQ(copy.RecordCount(), 1);
    EXPECT_EQ(copy[u"Name"_s].AsString(), u"Яблоко");
}

TEST_F(GridTest, SubCaptionsStandInARowOfTheirOwnSizeAndColour) {
    const TGridHeader& titles = grid.View().Titles();
    const int plain = titles.height();
    GridColumn(grid, u"Price").ChangeTitle().subCaption = u"руб."_s;
    Settle();
    const int band = titles.height() - plain;
    EXPECT_GT(band, 0);

    grid.ChangeDimensions().bottomTitleSize = band + 20;
    grid.ChangeDimensions().bottomTitleColor = Qt::yellow;
    Settle();
    EXPECT_EQ(titles.height(), plain + band + 20);
    const QImage picture = grid.View().Titles().grab().toImage();
    const QRect price =
        titles.SectionRect(int(grid.Columns().Shown().indexOf(&GridColumn(grid, u"Price"))));
    EXPECT_EQ(picture.pixelColor(price.left() + 3, titles.height() - 4), QColor(Qt::yellow));
    EXPECT_NE(picture.pixelColor(price.left() + 3, 4), QColor(Qt::yellow));
}

TEST_F(GridTest, PictureColumnsAndADraggedTitleHeight) {
    QBuffer picture;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(&picture, "BMP");
    goods.AddField<TGraphicField>(u"Photo"_s);
    goods.Edit();
    goods[u"Photo"_s].SetAsBytes(picture.data());
    goods.Post();
    grid.Columns().AddAllFields();
    grid.Columns()
        .Add<TImageColumn>({.name = u"cgIcon"_s, .fieldName = u"Kind"_s})
        .SetImages({Icon(u"list-add")});
    EXPECT_FALSE(Cell(grid, 0, u"Photo").Look().icon.isNull());
    EXPECT_EQ(Cell(grid, 0, u"Photo").Text(), u"(102 байт)");
    EXPECT_FALSE(Cell(grid, 0, u"cgIcon").Look().icon.isNull());
    EXPECT_TRUE(Cell(grid, 1, u"cgIcon").Look().icon.isNull()) << "null is not the first picture";

    grid.SetOption(goTitleResize, true);
    Settle();
    TGridHeader& titles = grid.View().Titles();
    Drag(titles, {20, titles.height() - 1}, {20, 60});
    EXPECT_EQ(titles.height(), 60);
}

TEST_F(GridTest, DefaultColumnsFollowTheFields) {
    grid.Columns().SetDefaultColumns(true);
    goods.AddField<TMemoField>(u"Note"_s);
    goods[u"Price"_s].SetVisible(false);
    EXPECT_EQ(Titles(grid).join(u' '), u"Название Kind Sold Note");
    dialogs.Enter(u"раз\nдва"_s);
    Cell(grid, 0, u"Note").ClickEllipsis();
    EXPECT_EQ(goods[u"Note"_s].AsString(), u"раз\r\nдва");
}

} // namespace
} // namespace tessara::test
