#include "EditorFixture.h"

#include "columnedit/QueriesTab.h"
#include "columnedit/VariablesTab.h"
#include "columnedit/model/ColumnList.h"

namespace tessara::test {
namespace {

TEST_F(EditorTest, StartsUnboundAndWorksWithoutBeingShown) {
    EXPECT_FALSE(editor->ColumnsActive());
    EXPECT_EQ(editor->ColumnsCount(), 0);
    EXPECT_EQ(editor->Template()->Count(), 0);
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s, u"Код"_s});
    editor->SetZorTemplate(page);
    EXPECT_TRUE(editor->ColumnsActive());
    EXPECT_EQ(editor->ColumnsCount(), 2);
    EXPECT_EQ(editor->ColumnIndex(), 0);
    editor->ScrollColsBy(1);
    EXPECT_EQ(editor->ColumnIndex(), 1);
    EXPECT_EQ(current, 1);
}

TEST_F(EditorTest, InformationKeepsLinesWithCrLf) {
    editor->SetInformation(u"первая\nвторая"_s);
    EXPECT_EQ(editor->Information(), u"первая\r\nвторая");
}

TEST_F(EditorTest, ColumnsThatDifferFromTheBaseKeepTheirNamesThroughLoadAndApply) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> base = PageWith({u"Сумма"_s, u"Код"_s});
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s, u"Код"_s});
    for (const Ref<IColumnInfoX>& column : page->TableInfo()->Items())
        column->SetReference(column->Name());
    page->TableInfo()->Item(1)->SetCaption(u"Код строки"_s);
    page->TableInfo()->Item(1)->SetHidden(true);
    editor->SetBaseTemplate(base);
    editor->SetZorTemplate(page);
    EXPECT_EQ(Names(), (QStringList{u"Сумма"_s, u"Код"_s}));
    editor->ApplyUpdates();
    EXPECT_EQ(page->TableInfo()->Item(1)->Name(), u"Код");
}

TEST_F(EditorTest, AddRenameRetypeMoveHideApplyAndReopen) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s, u"Код"_s});
    editor->SetZorTemplate(page);
    Show();
    TakeEvents();

    Press(u"tbNew"_s);
    EXPECT_EQ(Names(), (QStringList{u"Сумма"_s, u"Колонка_3"_s, u"Код"_s}));
    EXPECT_THAT(TakeEvents().toStdString(), testing::StartsWith("insert 1; set 4 Колонка_3 1"));
    EXPECT_EQ(editor->ColumnIndex(), 1);

    Cell(Grid(), 1, u"Name").Enter(u"Налог");
    PostRecord(Grid());
    EXPECT_EQ(Names()[1], u"Налог");
    EXPECT_THAT(TakeEvents().toStdString(), testing::HasSubstr("set 53 Налог 1"));
    EXPECT_EQ(Row(Inspector(), u"ColTitle").Text(), u"Налог");

    Row(Inspector(), u"ColumnType").Pick(u"Формула"_s);
    EXPECT_EQ(Row(Inspector(), u"ColumnType").Text(), u"Формула");

    Press(u"tbUp"_s);
    EXPECT_EQ(Names(), (QStringList{u"Налог"_s, u"Сумма"_s, u"Код"_s}));
    EXPECT_THAT(TakeEvents().toStdString(), testing::HasSubstr("move 1 0"));

    Cell(Grid(), 2, u"CGFieldsHidden").ClickCheck();
    EXPECT_THAT(TakeEvents().toStdString(), testing::HasSubstr("hide 2 1"));

    const int before = modified;
    editor->ApplyUpdates();
    EXPECT_GT(modified, 0);
    EXPECT_EQ(modified, before);
    const Ref<ITableInfoX> table = page->TableInfo();
    ASSERT_EQ(table->Count(), 3);
    EXPECT_EQ(table->Item(0)->Name(), u"Налог");
    EXPECT_EQ(table->Item(0)->Kind(), ColumnKind::Formula);
    EXPECT_TRUE(table->Item(2)->Hidden());

    // Reopen from the saved file: order and values are kept.
    const QString path = TempPath(u"page.xlm"_s);
    page->Collection()->SaveToFile(path);
    const Ref<IZorTemplates> reopened = CreateObject<IZorTemplates>(CLSID_Templates);
    reopened->LoadFromFile(path);
    editor->SetZorTemplate(reopened->Item(0));
    EXPECT_EQ(Names(), (QStringList{u"Налог"_s, u"Сумма"_s, u"Код"_s}));
    Cell(Grid(), 2, u"Name").Select();
    EXPECT_TRUE(Cell(Grid(), 2, u"CGFieldsHidden").Checked());
}

TEST_F(EditorTest, RefusedInsertAddsNothing) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"А"_s}));
    Show();
    refuseInsert = true;
    Press(u"tbNew"_s);
    EXPECT_EQ(editor->ColumnsCount(), 1);
}

TEST_F(EditorTest, RenameRefusesNamesThatScriptsCannotUse) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s, u"Код"_s}));
    Show();
    for (const QString& bad : {u"1abc"_s, u"a b"_s, u"x__Ref__y"_s}) {
        dialogs.ExpectMessage(bad.contains(u"Ref"_s) ? u"Недопустимое сочетание"_s
                                                     : u"Недопустимое имя колонки"_s);
        Cell(Grid(), 0, u"Name").Enter(bad);
        EXPECT_TRUE(dialogs.IsDone()) << bad.toStdString();
        tessara::test::Press(Grid(), u"Escape");
        EXPECT_EQ(Names()[0], u"Сумма");
    }
    Cell(Grid(), 1, u"Name").Enter(u"Сумма");
    PostRecord(Grid());
    EXPECT_EQ(Names()[1], u"Сумма_Изменено");
}

TEST_F(EditorTest, MovingSeveralKeepsTheirOrder) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    Show();
    // Selected from the bottom up: each moves once.
    SelectRows(Grid(), {2, 1});
    Press(u"tbUp"_s);
    EXPECT_EQ(Names(), (QStringList{u"B"_s, u"C"_s, u"A"_s, u"D"_s}));
    SelectRows(Grid(), {0, 1});
    Press(u"tbDown"_s);
    EXPECT_EQ(Names(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, ShiftRightClickOnTheToolBarUnlocksAdministration) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s}));
    Show();
    // The value type of a plain field is edited only by an administrator.
    EXPECT_FALSE(Row(Inspector(), u"ValueType").Look().style.testFlag(ebsPickList));
    InstallKeyword("AdminKeyword", "КЛЮЧ");
    dialogs.Enter("ключ").ExpectMessage("Редактирование с правами администратора");
    Click(*control->Grid().ToolBar(), {10, 400}, Qt::ShiftModifier, Qt::RightButton);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Row(Inspector(), u"ValueType").Items().size(), 7);
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, TheHostGivesTheWidthItKnows) {
    sink->OnGetProperty = [](TxProperty property, int col, Variant& result) {
        if (property == prColWidth)
            result = 40 + col;
    };
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"A"_s, u"B"_s}));
    Show();
    EXPECT_EQ(Row(Inspector(), u"ColWidth").Text(), u"40");
    editor->ScrollColsBy(1);
    EXPECT_EQ(Row(Inspector(), u"ColWidth").Text(), u"41");
    EXPECT_EQ(editor->Template()->Item(1)->Width(), 41);
}

TEST_F(EditorTest, PagesFollowWhatChangedElsewhereWhenTheyAreEntered) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
    page->Parameters()->SetValue(u"Период"_s, u"2026"_s);
    AddSalesQuery(page, {u"Выручка"_s});
    editor->SetZorTemplate(page);
    Show();
    QTabWidget& tabs = Find<QTabWidget>(control->Form(), u"pcMain");
    columnedit::TColumnList& columns = control->Context().columns;

    // An algorithm given on the columns page is a column of the parameters page once it is
    // entered, and the parameters keep their values.
    columns.GotoID(1);
    columns.Set().Edit();
    columns.Fields().Category.SetValue(u"Склад"_s);
    columns.Set().Post();
    EXPECT_EQ(control->VariablesTab().FindAlgorithmField(u"Склад"_s), nullptr);
    int reads = 0;
    sink->BeforeReadCLMTemplate = [&] { ++reads; };
    tabs.setCurrentWidget(control->VariablesTab().Page());
    EXPECT_NE(control->VariablesTab().FindAlgorithmField(u"Склад"_s), nullptr);
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(control->VariablesTab().Set().Locate(u"Param"_s, u"Период"_s));
    EXPECT_EQ(control->VariablesTab().Set().FieldByName(u"Value"_s).AsString(), u"2026");
    // Ordered by that algorithm's values, the page is entered again after the algorithm is gone.
    ClickTitle(control->VariablesTab().Grid(), u"Склад");
    tabs.setCurrentIndex(0);
    columns.GotoID(1);
    columns.Set().Edit();
    columns.Fields().Category.SetValue(QString());
    columns.Set().Post();
    tabs.setCurrentWidget(control->VariablesTab().Page());
    EXPECT_EQ(control->VariablesTab().FindAlgorithmField(u"Склад"_s), nullptr);
    EXPECT_EQ(control->VariablesTab().Set().RecordCount(), 1);

    // A query column renamed on the queries page is followed by the main column at once.
    columnedit::TQueriesTab& tab = control->QueriesTab();
    tabs.setCurrentWidget(tab.Page());
    tab.Queries().First();
    tab.Columns().Edit();
    tab.Columns().FieldByName(u"Name"_s).SetValue(u"Иное"_s);
    tab.Columns().Post();
    Settle();
    columns.GotoID(2);
    EXPECT_EQ(columns.Fields().FieldName.AsString(), u"");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, TheCalculationOrderFollowsKindScriptAndMoment) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
    const auto computed = [&](const QString& name, const QString& script, int calc) {
        const Ref<IColumnInfoX> column = page->TableInfo()->Add();
        column->SetName(name);
        column->SetFieldName(name);
        column->SetKind(ColumnKind::Standard);
        column->SetCalcKind(calc);
        column->SetScript(script);
    };
    computed(u"Пустой"_s, u" "_s, ColumnCalc::Standard);
    computed(u"Итог"_s, u"Результат := Цена * 2;"_s, ColumnCalc::Standard);
    computed(u"Ранний"_s, u"Результат := Итог;"_s, ColumnCalc::BeforeGroup);
    editor->SetZorTemplate(page);
    Show();
    dialogs.Handle([](QWidget& dialog) { dialog.close(); });
    Press(u"tbReferences"_s);
    columnedit::TColumnList& columns = control->Context().columns;
    const auto order = [&](int id) {
        columns.GotoID(id);
        return columns.Fields().CalcOrder.AsInteger();
    };
    EXPECT_EQ(order(1), 0);
    EXPECT_EQ(order(2), 1);
    EXPECT_EQ(order(3), 3);
    EXPECT_EQ(order(4), 2);
    columns.GotoID(3);
    EXPECT_TRUE(columns.Fields().References.AsString().contains(u"Цена"_s));
    EXPECT_TRUE(columns.Fields().InReferences.AsString().contains(u"Ранний"_s));
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::test
