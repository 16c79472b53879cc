#include "EditorFixture.h"

#include "columnedit/EventsTab.h"
#include "columnedit/VariablesTab.h"

namespace tessara::test {
namespace {

class VariablesTabTest : public EditorTest {
protected:
    VariablesTabTest() {
        editor->InitProperties(enmXLC);
        page = PageWith({u"Цена"_s, u"Кол"_s});
        page->TableInfo()->Item(0)->SetCategory(u"Продажи"_s);
        page->TableInfo()->Item(1)->SetCategory(u"Склад"_s);
        const Ref<IVariables> variables = page->Parameters();
        variables->SetValue(u"Период"_s, u"2026"_s);
        const Ref<IVariables> sales = CreateObject<IVariables>(CLSID_Variables);
        sales->SetValue(u"Период"_s, u"@"_s);
        variables->SetValue(u"@Продажи"_s, Variant(Ref<IUnknown>(sales)));
        variables->SetValue(u"@Склад"_s, Variant::Null());
        const Ref<IVariables> shared = CreateObject<IVariables>(CLSID_Variables);
        shared->SetValue(u"!Отдел"_s, u"DEPT"_s);
        shared->SetValue(u"Регион"_s, u"REGION"_s);
        variables->SetValue(u"@SharedParams"_s, Variant(Ref<IUnknown>(shared)));
        editor->SetZorTemplate(page);
        Show();
    }
    columnedit::TVariablesTab& Tab() { return control->VariablesTab(); }

    Ref<IZorTemplate> page;
};

TEST_F(VariablesTabTest, WithoutEditingParametersSharedParametersAndHandlersTakeNoChange) {
    editor->SetEnabledEditing(false);
    EXPECT_FALSE(Tab().Grid().isEnabled());
    TCoolGrid& shared = Find<TCoolGrid>(control->Form(), u"cgSharedParams");
    TCoolGrid& handlers = control->EventsTab().Grid();
    for (TCoolGrid* grid : {&shared, &handlers}) {
        EXPECT_FALSE(grid->Records().CanModify(mkEdit));
        EXPECT_FALSE(grid->Records().CanModify(mkInsert));
        EXPECT_FALSE(grid->Records().CanModify(mkDelete));
    }
    editor->SetEnabledEditing(true);
    EXPECT_TRUE(Tab().Grid().isEnabled());
    EXPECT_TRUE(shared.Records().CanModify(mkEdit));
}

TEST_F(VariablesTabTest, ParametersAlgorithmsAndSharedParametersRoundTrip) {
    TStaticSet& rows = Tab().Set();
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(u"Param"_s).AsString(), u"Период");
    ASSERT_NE(Tab().FindAlgorithmField(u"Продажи"_s), nullptr);
    EXPECT_EQ(Tab().FindAlgorithmField(u"Продажи"_s)->AsString(), u"@");
    EXPECT_EQ(Tab().SharedSet().RecordCount(), 2);
    EXPECT_TRUE(Tab().SharedSet().Locate(u"Param"_s, u"Отдел"_s));
    EXPECT_TRUE(Tab().SharedSet().FieldByName(u"Required"_s).AsBoolean());

    // A value for one algorithm, typed as a user does.
    rows.Edit();
    Tab().FindAlgorithmField(u"Склад"_s)->SetValue(u"Главный"_s);
    rows.Post();
    EXPECT_GT(modified, 0);
    editor->ApplyUpdates();

    const Ref<IVariables> saved = page->Parameters();
    EXPECT_EQ(saved->Value(u"Период"_s).ToString(), u"2026");
    const Ref<IVariables> store = As<IVariables>(saved->Value(u"@Склад"_s).ToObject());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Value(u"Период"_s).ToString(), u"Главный");
    const Ref<IVariables> shared = As<IVariables>(saved->Value(u"@SharedParams"_s).ToObject());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Value(u"!Отдел"_s).ToString(), u"DEPT");
    EXPECT_EQ(shared->Value(u"Регион"_s).ToString(), u"REGION");

    // Reopened, all of it is there.
    editor->SetZorTemplate(page);
    EXPECT_EQ(Tab().FindAlgorithmField(u"Склад"_s)->AsString(), u"Главный");
}

TEST_F(VariablesTabTest, NamesMustBeUnique) {
    TStaticSet& rows = Tab().Set();
    rows.Append();
    rows.FieldByName(u"Param"_s).SetValue(u"ПЕРИОД"_s);
    EXPECT_THROW(rows.Post(), Exception);
    rows.Cancel();
    EXPECT_EQ(rows.RecordCount(), 1);
}

TEST_F(VariablesTabTest, ABaseParameterThatDiffersIsMarkedAndLoadsTheBaseValuesBack) {
    const Ref<IZorTemplates> bases = CreateObject<IZorTemplates>(CLSID_Templates);
    const Ref<IZorTemplate> base = bases->Add();
    base->Parameters()->SetValue(u"Период"_s, u"2025"_s);
    const Ref<IVariables> sales = CreateObject<IVariables>(CLSID_Variables);
    sales->SetValue(u"Период"_s, u"1кв"_s);
    base->Parameters()->SetValue(u"@Продажи"_s, Variant(Ref<IUnknown>(sales)));
    editor->SetUseDerive(true);
    const int before = modified;
    editor->SetBaseTemplate(base);
    // Comparing with a base changes nothing.
    EXPECT_EQ(modified, before);

    TStaticSet& rows = Tab().Set();
    ASSERT_TRUE(rows.Locate(u"Param"_s, u"Период"_s));
    EXPECT_TRUE(rows.FieldByName(u"BaseParam"_s).AsBoolean());
    EXPECT_EQ(Tab().GetBaseParamValue(u"Value"_s), u"2025");
    EXPECT_EQ(Tab().GetBaseParamValue(Tab().FindAlgorithmField(u"Продажи"_s)->FieldName()), u"1кв");
    EXPECT_TRUE(Tab().DiffersFromBase(u"Value"_s));
    EXPECT_TRUE(Tab().InheritAction()->isVisible());
    for (const QStringView column : {u"Param", u"Value"}) {
        EXPECT_TRUE(Cell(Tab().Grid(), 0, column).Look().font.bold());
        EXPECT_EQ(Cell(Tab().Grid(), 0, column).Look().textColor, QColor(Qt::blue));
    }

    // A base parameter keeps its name and its row.
    TGridColumn* param = Tab().Grid().Columns().ColumnByFieldName(u"Param"_s);
    EXPECT_THROW(param->OnSetText(u"Другой"_s), Exception);
    EXPECT_FALSE(Tab().Grid().Records().CanModify(mkDelete));
    EXPECT_TRUE(Tab().Grid().Records().CanModify(mkEdit));

    Trigger(*Tab().Page(), u"gtbSetParamToInherited");
    EXPECT_EQ(rows.FieldByName(u"Value"_s).AsString(), u"2025");
    EXPECT_EQ(Tab().FindAlgorithmField(u"Продажи"_s)->AsString(), u"1кв");
    EXPECT_FALSE(Tab().RowDiffersFromBase());
    EXPECT_FALSE(Tab().InheritAction()->isVisible());

    // A parameter that the base lacks is no base parameter and has nothing to load.
    rows.Append();
    rows.FieldByName(u"Param"_s).SetValue(u"Новый"_s);
    rows.FieldByName(u"Value"_s).SetValue(u"1"_s);
    rows.Post();
    EXPECT_FALSE(rows.FieldByName(u"BaseParam"_s).AsBoolean());
    EXPECT_FALSE(Tab().InheritAction()->isVisible());
    // With derivation it is painted as the page's own.
    const int own = rows.RecNo() - 1;
    EXPECT_EQ(Cell(Tab().Grid(), own, u"Param").Look().textColor, QColor(Qt::darkGreen));
    EXPECT_NE(Cell(Tab().Grid(), 1 - own, u"Param").Look().textColor, QColor(Qt::blue));

    editor->ApplyUpdates();
    EXPECT_EQ(page->Parameters()->Value(u"Период"_s).ToString(), u"2025");
}

TEST_F(VariablesTabTest, AnIgnoredOrLongValueChangesThroughItsCheckBoxAndButton) {
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(Tab().Page());
    TField& sales = *Tab().FindAlgorithmField(u"Продажи"_s);
    // "@" is not typed over, but its check box turns it off.
    EXPECT_TRUE(Tab().Grid().Columns().ColumnByFieldName(sales.FieldName())->ReadOnly());
    Cell(Tab().Grid(), 0, sales.FieldName()).ClickCheck();
    EXPECT_EQ(sales.AsString(), u"");
    // A value of several lines is edited with the button.
    Tab().Set().Edit();
    Tab().Set().FieldByName(u"Value"_s).SetValue(u"1\r\n2"_s);
    Tab().Set().Post();
    EXPECT_TRUE(Tab().Grid().Columns().ColumnByFieldName(u"Value"_s)->ReadOnly());
    dialogs.Enter(u"3"_s);
    Cell(Tab().Grid(), 0, u"Value").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Tab().Set().FieldByName(u"Value"_s).AsString(), u"3");
}

TEST_F(VariablesTabTest, TheListOffersTheSettingsParametersNotYetUsedAndStoresThePick) {
    const Ref<IVariables> clm = CreateObject<IVariables>(CLSID_Variables);
    clm->SetValue(u"Период"_s, u"Отчетный период"_s);
    clm->SetValue(u"Отдел"_s, u"Подразделение отчета"_s);
    editor->SetClmVariables(clm);
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(Tab().Page());
    Tab().Set().Append();
    Tab().Set().Post();
    int reads = 0;
    sink->BeforeReadCLMTemplate = [&] { ++reads; };
    EXPECT_EQ(Cell(Tab().Grid(), 1, u"Param").Items(), QStringList{u"Отдел"_s});
    Cell(Tab().Grid(), 1, u"Param").Pick(u"Отдел"_s);
    EXPECT_GE(reads, 2);
    EXPECT_FALSE(Tab().Set().IsEditing());
    EXPECT_EQ(Tab().Set().FieldByName(u"Param"_s).AsString(), u"Отдел");
    EXPECT_EQ(Cell(Tab().Grid(), 1, u"Описание").Text(), u"Подразделение отчета");
}

} // namespace
} // namespace tessara::test
