#include "framework/GridXML.h"

#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"

namespace tessara {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

QString LayoutOf(const TCoolGrid& grid) {
    const TXmlDocument document("Grid");
    SaveGridToXML(&grid, document.Root());
    return document.Root().Markup(false);
}

void Load(TCoolGrid& grid, const QString& text, int flags) {
    LoadGridFromXML(TXmlDocument::FromText(text).Root(), &grid, flags);
}

TEST(GridXMLTest, ALayoutSurvives) {
    TCoolGrid grid;
    grid.resize(300, 200);
    grid.SetOptions(goTitles | goFooter);
    grid.SetBookmarkInfo(u"Код"_s);
    grid.Columns().Add({.fieldName = u"Plain"_s, .width = 50});
    const QString plain = LayoutOf(grid);
    EXPECT_TRUE(plain.startsWith(u"<Grid><Options>goTitles, goFooter</Options><Width>300</Width>"));
    EXPECT_FALSE(plain.contains(u"<PickList") || plain.contains(u"<SortedFields") ||
                 plain.contains(u"<CopyFields"));

    auto& column = grid.Columns().Add({.fieldName = u"Kind"_s,
                                       .caption = u"Вид <1>"_s,
                                       .width = 77,
                                       .style = ebsCheck | ebsPickList,
                                       .pickList = {u"а, б"_s, u"\"в\""_s},
                                       .readOnly = true,
                                       .sortable = true,
                                       .visible = false,
                                       .level = 1});
    column.SetCopyFields(u"A;B"_s);
    column.SetClearFields(u"C"_s);
    column.SetSortedFields(u"D"_s);
    column.ChangeTitle().collapsed = column.ChangeTitle().marked = true;
    TCoolGrid copy;
    Load(copy, LayoutOf(grid), gxReplaceColumns);
    EXPECT_EQ(LayoutOf(copy), LayoutOf(grid));
    EXPECT_EQ(copy.Columns()[1].PickList(), column.PickList());
    EXPECT_EQ(copy.Dimensions().rowHeight, 16);
}

TEST(GridXMLTest, FlagsDecideAboutColumnsAndTheirNames) {
    const QString text =
        u"<G><Options>[goLines goTitles]</Options><Column><FieldName>Sum</FieldName></Column>"
        "<A><B><Column><Visible>true</Visible></Column></B></A></G>"_s;
    TCoolGrid grid;
    grid.setObjectName(u"cgMain"_s);
    grid.Columns().Add();
    Load(grid, text, 0);
    EXPECT_EQ(grid.Columns().Count(), 1);
    EXPECT_EQ(grid.Options(), goLines | goTitles);
    Load(grid, text, gxReplaceColumns | gxNameColumns);
    EXPECT_EQ(grid.Columns().ColumnByName(u"cgMainSum"_s).Index(), 0);
    EXPECT_FALSE(grid.Columns().ColumnByName(u"cgMain_1"_s).Visible());
    Load(grid, u"<G/>"_s, gxReplaceColumns);
    EXPECT_EQ(grid.Columns().Count(), 0);
    EXPECT_EQ(grid.Options(), goLines | goTitles);
}

TEST(GridXMLTest, ARefusedLoadKeepsTheColumns) {
    TCoolGrid grid;
    grid.Columns().Add({.name = u"cgKept"_s});
    EXPECT_THAT([&] { LoadGridFromXML({}, &grid, gxReplaceColumns); },
                ThrowsMessage<Exception>("XMLToGrid: Element = nil"));
    EXPECT_THAT([&] { LoadGridFromXML({}, nullptr, gxReplaceColumns); },
                ThrowsMessage<Exception>("XMLToGrid: Grid = nil"));
    EXPECT_THAT(
        [&] {
            Load(grid, u"<G><Column/><Column><Options>coOdd</Options></Column></G>"_s,
                 gxReplaceColumns);
        },
        ThrowsMessage<Exception>(HasSubstr(
            "CoolGrid.CreateFieldFromXML: ошибка создания поля из XML.Недопустимый элемент свойства: coOdd")));
    EXPECT_EQ(grid.Columns().Count(), 1);
    EXPECT_NE(grid.Columns().FindColumn(u"cgKept"_s), nullptr);
}

} // namespace
} // namespace tessara
