#include "GridFixture.h"

#include "platform/core/Convert.h"

namespace tessara::test {
namespace {

class InspectorTest : public GoodsTest {
protected:
    InspectorTest() {
        inspector.SetDataSet(&goods);
        inspector.Add(
            {.name = u"Название"_s, .tab = u"Name"_s, .fieldName = u"Name"_s, .bold = true});
        inspector.Add({.name = u"Вид"_s,
                       .tab = u"Kind"_s,
                       .level = 1,
                       .style = ebsPickList | ebsEllipsis,
                       .fieldName = u"Kind"_s});
        inspector.Add(
            {.name = u"Размеры"_s, .tab = u"Size"_s, .readOnly = true, .collapsed = true});
        auto& row =
            inspector.Add({.name = u"Ширина"_s, .tab = u"Width"_s, .level = 1, .style = ebsUpDown});
        row.OnGetValue = [this] { return QString::number(width); };
        row.OnSetValue = [this](const QString& text) { width = StrToInt(text); };
        inspector.Add({.name = u"Скрыть"_s, .tab = u"Hide"_s, .style = ebsCheck});
        inspector.OnSetProperty = [this](TProperty& property) { changed.append(property.Tab()); };
        Show(&inspector);
    }

    TDBObjectInspector& inspector = *new TDBObjectInspector(&window);
    int width = 10;
    QStringList changed;
};

TEST_F(InspectorTest, KeyboardWalksFoldsAndEdits) {
    Type(inspector, u"Груша");
    Press(inspector,
          u"Down, Return, Down, Return, Down, Right, Down, Ctrl+Up, Left, Left, Down, Space");
    EXPECT_EQ(goods[u"Name"_s].AsString(), u"Груша");
    EXPECT_EQ(goods[u"Kind"_s].AsInteger(), 1);
    EXPECT_EQ(width, 11);
    EXPECT_TRUE(inspector.PropByTab(u"hide"_s).Checked());
    EXPECT_EQ(changed.join(u' '), u"Name Kind Width Hide");
    EXPECT_EQ(RowNames(inspector).join(u' '), u"Название Вид Размеры Скрыть");
}

TEST_F(InspectorTest, RefusedValueStaysInTheEditorAndIsNoChange) {
    dialogs.ExpectMessage(u"узко"_s).ExpectMessage(u"узко"_s);
    Row(inspector, u"Width").Enter(u"узко");
    Click(inspector, {60, 5});
    EXPECT_EQ(inspector.Current()->Tab(), u"Width");
    EXPECT_TRUE(changed.isEmpty());
    Retype(inspector, u"5\n");
    EXPECT_EQ(width, 5);
}

TEST_F(InspectorTest, AHandlerMayWalkTheDataSetBeforeRefusing) {
    inspector.PropByTab(u"Name"_s).OnSetValue = [&](const QString&) {
        goods.Last();
        goods.First();
        throw Exception(u"Занято"_s);
    };
    dialogs.ExpectMessage(u"Занято"_s);
    Row(inspector, u"Name").Enter(u"Репа");
    EXPECT_TRUE(inspector.Editor().IsOpen());
}

TEST_F(InspectorTest, TextTypedForOneRecordNeverLandsInAnother) {
    Type(inspector, u"Груша");
    goods.Next();
    EXPECT_EQ(Row(inspector, u"Name").Text(), u"Ёлка");
    Type(inspector, u"Сосна");
    goods.Cancel();
    EXPECT_FALSE(inspector.Editor().IsOpen());
    goods.First();
    EXPECT_EQ(Row(inspector, u"Name").Text(), u"Груша");
}

TEST_F(InspectorTest, ReadOnlyStopsOnlyTyping) {
    TProperty& row = inspector.Add({.tab = u"Mode"_s,
                                    .style = ebsCheck | ebsPickList,
                                    .pickList = {u"а"_s, u"б"_s, u"в"_s},
                                    .readOnly = true});
    row.OnCloseUpList = [](const QStringList&, int index) { return index != 2; };
    const TCellDriver mode = Row(inspector, u"Mode");
    EXPECT_FALSE(mode.AcceptsTyping());
    mode.ClickCheck();
    mode.Pick(u"б"_s);
    mode.Pick(u"в"_s);
    EXPECT_TRUE(mode.Checked());
    EXPECT_EQ(mode.Text(), u"б");
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(Row(inspector, u"Hide").AcceptsTyping());
}

TEST_F(InspectorTest, HiddenAndDisabledRowsLeaveAndComeBack) {
    Row(inspector, u"Width").Select();
    inspector.PropByTab(u"Size"_s).SetVisible(false);
    inspector.PropByTab(u"Name"_s).SetEnabled(false);
    EXPECT_EQ(RowNames(inspector).join(u' '), u"Вид Скрыть");
    inspector.PropByTab(u"Size"_s).SetVisible(true);
    inspector.SetShowDisabled(true);
    EXPECT_EQ(inspector.Current()->Tab(), u"Width");
    Press(inspector, u"Home, F2");
    EXPECT_FALSE(inspector.Editor().IsOpen());
}

// The least width keeps every name in full as names, rows and the font change.
TEST_F(InspectorTest, LeastWidthFollowsTheNames) {
    inspector.SetSplitPosition(1000);
    int least = inspector.minimumSizeHint().width();
    const auto grows = [&] {
        const int now = inspector.minimumSizeHint().width();
        return std::exchange(least, now) < now;
    };
    inspector.PropByTab(u"Hide"_s).SetName(u"Скрыть колонку в отчете"_s);
    EXPECT_TRUE(grows());
    inspector.PropByTab(u"Hide"_s).SetBold(true);
    EXPECT_TRUE(grows());
    inspector.Add({.name = u"Показывать итог по группам и по отчету"_s});
    EXPECT_TRUE(grows());
    QFont larger = inspector.font();
    larger.setPointSize(larger.pointSize() * 2);
    inspector.setFont(larger);
    EXPECT_TRUE(grows());
}

TEST_F(InspectorTest, SplitAndFoldsSurviveAsStateText) {
    inspector.Add({.name = u"Цвет фона"_s, .style = ebsColor | ebsEllipsis})
        .SetValueColor(Qt::darkCyan);
    const QString initial = inspector.SaveState();
    Drag(inspector, {inspector.SplitPosition(), 5}, {250, 5});
    Row(inspector, u"Width").Select();
    const QString state = inspector.SaveState();
    inspector.LoadState(initial);
    EXPECT_EQ(RowNames(inspector).size(), 5);
    inspector.LoadState(state);
    inspector.LoadState(u"мусор;+"_s);
    EXPECT_EQ(inspector.SplitPosition(), 250);
    EXPECT_EQ(RowNames(inspector).size(), 6);
    Press(inspector, u"F2");
    SavePicture(window, u"inspector"_s);
}

} // namespace
} // namespace tessara::test
