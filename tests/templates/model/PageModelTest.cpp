#include "platform/core/Text.h"
#include "support/Sandbox.h"
#include "templates/model/ControlTemplate.h"

namespace tessara::templates {
namespace {

using namespace tessara::test;
using testing::AllOf;

TPageClass PagesOf(TModelLevel level) {
    return [level](const Ref<IZorTemplate>& page) {
        return std::make_unique<TStaticTemplate>(page, level);
    };
}

TStaticTemplate& PageOf(TCustomTemplateList& list, int index) {
    return dynamic_cast<TStaticTemplate&>(*list[index]);
}

TEST(PageModel, AbsentValuesLoadAsTheirDefaults) {
    TStaticList list(PagesOf(TModelLevel::Spreadsheet));
    const Ref page = list.Templates()->Add();
    page->Settings()->SetValue(u"TitleHeight"_s, u"42"_s);
    page->TableInfo()->SetProperty(u"MinWidth"_s, u"много"_s);
    list.Rebuild();
    const TStaticTemplate& mirror = PageOf(list, 0);
    EXPECT_EQ(mirror.TitleHeight, 42);
    EXPECT_EQ(mirror.MinWidth, 0);
    EXPECT_EQ(mirror.CrossCaptionsOffset, 0);
    EXPECT_FALSE(mirror.MergeCellsInCrossCaption);
    EXPECT_FALSE(mirror.OrderEqualForNullAndZero);
    EXPECT_TRUE(mirror.IgnoreAllDupColumnsExceptColumn.isEmpty());
    EXPECT_EQ(mirror.BeltMaxRowOnPage, 0);
    EXPECT_EQ(mirror.PageID, -1);
    EXPECT_TRUE(mirror.CanInsertRows);
    EXPECT_TRUE(mirror.CanRemoveRows);
}

TEST(PageModel, StoreWritesTheFieldsAndLoadReadsThemBack) {
    TStaticList list(PagesOf(TModelLevel::Belts));
    TStaticTemplate& page = dynamic_cast<TStaticTemplate&>(*list.Add());
    page.PageName = u"Остатки"_s;
    page.Filter = u"A > 1"_s;
    page.Script = u"начало\r\nконец."_s;
    page.Project = u"Учет"_s;
    page.TableRowCount = 3;
    page.StdRound = page.DropZero = page.IgnoreDupMain = true;
    page.BeltMaxRowOnPage = 12;
    page.PageID = 7;
    page.ShowTree = -1;
    page.Rules = Variant::Array({1, u"два"_s});
    list.StoreAll();
    list.Rebuild();
    const TStaticTemplate& loaded = PageOf(list, 0);
    EXPECT_EQ(loaded.PageName, u"Остатки");
    EXPECT_EQ(loaded.Filter, u"A > 1");
    EXPECT_EQ(loaded.Script, u"начало\r\nконец.");
    EXPECT_EQ(loaded.Project, u"Учет");
    EXPECT_EQ(loaded.TableRowCount, 3);
    EXPECT_TRUE(loaded.StdRound && loaded.DropZero && loaded.IgnoreDupMain);
    EXPECT_FALSE(loaded.IgnoreDupMerged);
    EXPECT_EQ(loaded.BeltMaxRowOnPage, 12);
    EXPECT_EQ(loaded.PageID, 7);
    EXPECT_EQ(loaded.ShowTree, -1);
    EXPECT_EQ(loaded.Rules, Variant::Array({1, u"два"_s}));
    EXPECT_EQ(list.Templates()->Item(0)->Order(), 0);
}

TEST(PageModel, AReportKindOutsideTheKnownOnesReadsAsTheStandardReport) {
    for (const auto& [stored, read] : {std::pair{-1, -1},
                                       {3, 3},
                                       {4, 0},
                                       {-2, 0},
                                       {std::numeric_limits<int>::max(), 0},
                                       {std::numeric_limits<int>::min(), 0}}) {
        TStaticList list(PagesOf(TModelLevel::Belts));
        TStaticTemplate& page = dynamic_cast<TStaticTemplate&>(*list.Add());
        page.ShowTree = stored;
        list.StoreAll();
        list.Rebuild();
        EXPECT_EQ(PageOf(list, 0).ShowTree, read) << stored;
    }
}

TEST(PageModel, StoreClearsTheBitsThatTheLevelDoesNotKnow) {
    constexpr int unused = 1 << 18 | 1 << 19 | 1 << 23 | 1 << 31;
    constexpr int keySpan = 1 << OptionBit::NoKeyColumnSpan;
    constexpr int known = 1 << OptionBit::StdRound | 1 << OptionBit::IgnoreDupMerged;
    const struct {
        TModelLevel level;
        int stored;
    } cases[] = {
        {TModelLevel::Basic, known},
        {TModelLevel::Belts, known},
        {TModelLevel::Spreadsheet, known | keySpan},
    };
    for (const auto& test : cases) {
        TStaticList list(PagesOf(test.level));
        const Ref page = list.Templates()->Add();
        page->TableInfo()->SetOptions(unused | keySpan | known);
        page->TableInfo()->SetProperty(u"BeltMaxRowOnPage"_s, 9);
        list.Rebuild();
        list.StoreAll();
        EXPECT_EQ(page->TableInfo()->Options(), test.stored) << int(test.level);
        // What a level does not know it leaves in place.
        EXPECT_EQ(page->TableInfo()->Property(u"BeltMaxRowOnPage"_s), Variant(9));
    }
}

TEST(PageModel, ConditionalPropertiesSurviveStoreUntilThePageIsReset) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    TStaticTemplate& page = dynamic_cast<TStaticTemplate&>(*list.Add());
    page.MergeCellsInCrossCaption = true;
    page.CrossCaptionsOffset = 2;
    page.Store();
    page.MergeCellsInCrossCaption = false;
    page.CrossCaptionsOffset = 0;
    page.Store();
    const Ref table = page.Table();
    EXPECT_EQ(table->Property(u"MergeCellsInCrossCaption"_s), Variant(true));

    const Ref stub = page.GetStubStratum();
    stub->Resize(2, 1);
    stub->SetValue(1, 0, u"итог"_s);
    page.Reset();
    page.Store();
    EXPECT_FALSE(table->HasProperty(u"MergeCellsInCrossCaption"_s));
    EXPECT_FALSE(table->HasProperty(u"CrossCaptionsOffset"_s));
    EXPECT_EQ(page.GetStubStratum()->Value(1, 0), Variant(u"итог"_s));
    EXPECT_EQ(page.Page()->Sheet()->Item(0)->Name(), u"StubStratum");
}

TEST(PageModel, RowRightsOfAMultiRowPageFollowTheEditRight) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    const Ref single = list.Templates()->Add();
    const Ref multi = list.Templates()->Add();
    multi->TableInfo()->SetOptions(1 << OptionBit::MultiRowReport);
    const Ref explicitRight = list.Templates()->Add();
    explicitRight->TableInfo()->SetOptions(1 << OptionBit::MultiRowReport);
    explicitRight->TableInfo()->SetProperty(u"CanInsertRows"_s, true);
    list.Rebuild();
    EXPECT_TRUE(PageOf(list, 0).CanInsertRows);
    EXPECT_FALSE(PageOf(list, 1).CanInsertRows);
    EXPECT_FALSE(PageOf(list, 1).CanRemoveRows);
    EXPECT_TRUE(PageOf(list, 2).CanInsertRows);
    EXPECT_FALSE(PageOf(list, 2).CanRemoveRows);
}

TEST(PageModel, WriteThroughSettersReachTheTableAtOnce) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    TStaticTemplate& page = dynamic_cast<TStaticTemplate&>(*list.Add());
    const Ref table = page.Table();
    table->SetOptions(1 << 30 | 1 << OptionBit::DeleteResults);
    page.SetHideResults(true);
    EXPECT_EQ(table->Options(), 1 << 30 | 1 << OptionBit::DeleteResults | 1);
    page.SetHideResults(false);
    EXPECT_EQ(table->Options(), 1 << 30 | 1 << OptionBit::DeleteResults);
    page.SetMultiRow(true);
    EXPECT_TRUE(table->MultiRow() && page.MultiRowReport);
    page.SetFilter(u"B"_s);
    page.SetTableRowCount(4);
    page.SetShowTree(2);
    EXPECT_EQ(table->Filter(), u"B");
    EXPECT_EQ(table->TableRowCount(), 4);
    EXPECT_EQ(page.Page()->Settings()->Value(u"ShowTree"_s), Variant(2));
}

TEST(TemplateList, KeepsMirrorsInStepWithTheCollection) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    list.Templates()->Add()->Settings()->SetValue(u"PageName"_s, u"A"_s);
    list.Rebuild();
    EXPECT_EQ(list.Add()->PageName, u"");
    TCustomTemplate* inserted = list.Insert(0);
    inserted->Page()->Settings()->SetValue(u"PageName"_s, u"C"_s);
    EXPECT_EQ(inserted->PageName, u"") << "Insert does not load";
    list.Exchange(0, 2);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i]->Page(), list.Templates()->Item(i));
    list.Delete(1);
    EXPECT_EQ(list.Templates()->Count(), 2);
    EXPECT_EQ(list[1]->Page()->Name(), u"C");
}

TEST(TemplateList, FirstTemplateAddsToAnEmptyOneAndRefusesABrokenOne) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    TCustomTemplate* first = list.FirstTemplate();
    ASSERT_TRUE(first);
    EXPECT_EQ(list.Templates()->Count(), 1);
    EXPECT_EQ(list.FirstTemplate(), first);
    list.Templates()->Add();
    EXPECT_EQ(list.FirstTemplate(), nullptr);
}

TEST(TemplateList, SavesAndLoadsFilesWithButtonsAndFormCodes) {
    const QString path = TempPath(u"a.xlm"_s);
    {
        TStaticList list(PagesOf(TModelLevel::Basic));
        EXPECT_EQ(list.GetButtons()->Count(), 0);
        list.GetButtons()->SetValue(u"Печать"_s, u"скрипт"_s);
        list.FormCLS = 5;
        list.Add()->PageName = u"Первая"_s;
        list.SaveToFile(path);
    }
    TStaticList list(PagesOf(TModelLevel::Basic));
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->PageName, u"Первая");
    EXPECT_EQ(list.FormCLS, 5);
    EXPECT_EQ(list.GetButtons()->Value(u"Печать"_s), Variant(u"скрипт"_s));

    list.LoadFromText(CreateTemplates()->Text());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetButtons()->Count(), 0) << "a template without buttons gets an empty list";
    list.StoreAll();
    EXPECT_TRUE(list.Templates()->Settings()->Exists(u"Buttons"_s));
}

QString SaveParent(const QString& name, const QString& ident, const QStringList& pageIdents) {
    const Ref parent = CreateTemplates();
    parent->SetIdent(ident);
    for (const QString& pageIdent : pageIdents)
        parent->Add()->SetIdent(pageIdent);
    const QString path = TempPath(name);
    parent->SaveToFile(path);
    return path;
}

TEST(TemplateList, DerivesFromParentFilesOrStaysEmpty) {
    TStaticList list(PagesOf(TModelLevel::Basic));
    const QString a = SaveParent(u"a.xlm"_s, u"A"_s, {u"x"_s});
    const QString b = SaveParent(u"b.xlm"_s, u"B"_s, {u"x"_s});
    list.LoadFromFiles(a + u"\r\n"_s + b);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Page()->Ident(), u"A.x");
    EXPECT_EQ(list[1]->Page()->Ident(), u"B.x");
    EXPECT_TRUE(list.Templates()->Parent());

    const QString c = SaveParent(u"c.xlm"_s, {}, {u"x"_s});
    const QString d = SaveParent(u"d.xlm"_s, {}, {u"x"_s});
    EXPECT_THAT(ErrorOf([&] { list.LoadFromFiles(c + u"\r\n"_s + d); }),
                AllOf(HasText(u"неуникальный идентификатор страницы x"_s), HasText(u"d.xlm"_s)));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Templates()->Count(), 0);
}

TEST(ControlTemplate, StoresEveryControlValue) {
    TStaticList list(
        [](const Ref<IZorTemplate>& page) { return std::make_unique<TControlTemplate>(page); });
    auto& page = dynamic_cast<TControlTemplate&>(*list.Add());
    EXPECT_EQ(page.ShowRows, PreControlRows::All);
    EXPECT_EQ(page.CaptionColumns->Count(), 0);
    page.ControlLevel = page.CheckID = page.DisableNewRecords = true;
    page.ControlFilter = u"Код > 0"_s;
    page.SetFilter(u"Сумма <> 0"_s);
    page.GroupControlDataSet = ControlGrouping::NoStandardUngrouped;
    page.ShowRows = PreControlRows::Wrong;
    page.ControlFilterScript = u"начало\r\nконец."_s;
    list.StoreAll();
    list.Rebuild();
    const auto& loaded = dynamic_cast<const TControlTemplate&>(*list[0]);
    EXPECT_TRUE(loaded.ControlLevel && loaded.CheckID && loaded.DisableNewRecords);
    EXPECT_EQ(loaded.ControlFilter, u"Код > 0");
    EXPECT_EQ(loaded.Filter, u"Сумма <> 0") << "the table's own filter is another value";
    EXPECT_EQ(loaded.GroupControlDataSet, -1);
    EXPECT_EQ(loaded.ShowRows, PreControlRows::Wrong);
    EXPECT_EQ(loaded.ControlFilterScript, u"начало\r\nконец.");
}

} // namespace
} // namespace tessara::templates
