#include "plugins/wpzepadm/ReportsLayout.h"

#include "LayoutStore.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/UpdatesButton.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QCheckBox>
#include <QShortcut>

namespace tessara::test {
namespace {

using namespace wpzepadm;

constexpr int Payments = 10, Cash = 11, Directories = 12, Plans = 13;

class ReportsLayoutTest : public WindowTest {
protected:
    Ref<TLayoutStore> store = MakeRef<TLayoutStore>();
    Ref<TZepReportsLayout> section;

    ReportsLayoutTest() {
        store->Put(1, {u"ID"_s, u"Name:s"_s, u"Image"_s},
                   {{1, u"Бухгалтерия"_s, -1}, {2, u"Пусто"_s, -1}, {3, u"Планы"_s, -1}});
        store->Put(2, {u"ID"_s, u"Name:s"_s, u"Image"_s, u"RecordIndex"_s, u"MapID"_s},
                   {{Payments, u"Платежи"_s, -1, 1, 1},
                    {Cash, u"Касса"_s, -1, 1, 1},
                    {Directories, u"Справочники"_s, -1, 1, 1},
                    {Plans, u"План года"_s, -1, 3, 1}});
        store->Put(3, {u"ID"_s, u"Guid:s"_s, u"Name:s"_s, u"Type"_s},
                   {{1, CLASS_HostScriptReports.ToString(), u"Отчеты страницы"_s, 3},
                    {2, u"{00000000-0000-0000-0000-000000000001}"_s, u"Форма"_s, 2}});
        // The directories show only the form, although section 9 lays a report on them.
        store->Put(
            7, {u"ID"_s, u"RecordIndex"_s, u"Position"_s, u"ObjectID"_s},
            {{1, Payments, 1, 1}, {2, Cash, 1, 1}, {3, Directories, 1, 2}, {4, Plans, 1, 1}});
        store->Put(10, {u"CLS"_s, u"Name:s"_s},
                   {{12000000, u"Баланс"_s},
                    {12001000, u"Оборотная ведомость"_s},
                    {13000000, u"Смета"_s},
                    {14000000, u"Контроль платежей"_s},
                    {14100000, u"Реестр"_s}});
        store->Put(9, {u"RPRT_PAGE"_s, u"RPRT_REPORT"_s, u"RPRT_NAME:s"_s, u"RPRT_ORDERBY"_s},
                   {{Payments, 12000000, u"Баланс"_s, 1},
                    {Payments, -1, u"Группа"_s, 2},
                    {Payments, 12001000, u"Обороты"_s, 3},
                    {Directories, 13000000, u"Смета"_s, 1}});
    }
    ~ReportsLayoutTest() override {
        if (section)
            section->Execute(ModuleAction::Done, {});
    }
    void Open() {
        section = MakeRef<TZepReportsLayout>();
        section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
        section->Execute(ModuleAction::Init, {});
        Activate(section->Form());
        section->Execute(ModuleAction::Primary, {});
    }
    QStringList Tree() { return ColumnTexts(section->Tree(), u"clTree"); }
    void GoToPage(const QString& name) {
        section->ssWPPages.First();
        ASSERT_TRUE(section->ssWPPages.Locate(u"PageName"_s, name)) << name.toStdString();
    }
    QStringList Reports(QStringView column = u"RPRT_REPORT") {
        return ColumnTexts(section->Reports(), column);
    }
    /// Whether the tree's rows show an image before their names.
    QList<bool> TreeImages() {
        QList<bool> images;
        for (int row = 0; row < section->Tree().Records().Count(); ++row)
            images << !Cell(section->Tree(), row, u"clTree").Look().icon.isNull();
        return images;
    }
};

/// Where the text of a cell starts.
int TextLeft(const TCellDriver& cell) {
    return TCellLayout(QRect(0, 0, 300, 20), cell.Look()).Rect(TCellPart::Text).left();
}

TEST_F(ReportsLayoutTest, TheTreeListsThePagesOfTheScriptReportObjectAndFiltersEmptyOnes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Tree(), (QStringList{u"Бухгалтерия"_s, u"Пусто"_s, u"Планы"_s}));
    // A workplace takes no reports.
    EXPECT_FALSE(Find<QWidget>(section->Form(), u"tbAddGroup").isEnabled());
    EXPECT_FALSE(Find<QWidget>(section->Form(), u"nvReports").isEnabled());
    section->ssWPPages.First();
    section->SetNodeState(2);
    EXPECT_EQ(Tree(),
              (QStringList{u"Бухгалтерия"_s, u"Платежи"_s, u"Касса"_s, u"Пусто"_s, u"Планы"_s}));
    section->SetEmptyPageFilter(true);
    EXPECT_EQ(Tree(), (QStringList{u"Бухгалтерия"_s, u"Платежи"_s, u"Пусто"_s, u"Планы"_s}));
    section->ssWPPages.Last();
    section->SetNodeState(2);
    EXPECT_EQ(Tree().size(), 4); // its only page has no reports
    // Shift+F switches the filter off again, and Shift+P hides the tree.
    Press(section->Tree(), u"Shift+F");
    EXPECT_FALSE(section->EmptyPageFilter());
    EXPECT_EQ(Tree().size(), 6);
    Press(section->Tree(), u"Shift+P");
    EXPECT_FALSE(section->Tree().isVisible());
    Press(section->Reports(), u"Shift+P");
    EXPECT_TRUE(section->Tree().isVisible());
    GoToPage(u"Платежи"_s);
    EXPECT_TRUE(Find<QWidget>(section->Form(), u"tbAddGroup").isEnabled());
    // The grid buttons work on the reports.
    Trigger(section->Form(), u"gtbView");
    EXPECT_TRUE(section->Reports().PlaneView());
    Trigger(section->Form(), u"gtbView");
    // The codes read as the report administrator shows them, in its code mask.
    EXPECT_EQ(Reports(), (QStringList{u"12.00.00"_s, u"Группа"_s, u"12.00.10"_s}));
    EXPECT_EQ(Reports(u"ReportName"), (QStringList{u"Баланс"_s, {}, u"Оборотная ведомость"_s}));
}

TEST_F(ReportsLayoutTest, AWorkplaceWithoutShownPagesShowsTheImageWhileTheFilterIsOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(TreeImages(), (QList<bool>{false, false, false}));
    // "Пусто" has no pages, and the only page of "Планы" has no reports.
    section->SetEmptyPageFilter(true);
    EXPECT_EQ(TreeImages(), (QList<bool>{false, true, true}));
    section->SetEmptyPageFilter(false);
    EXPECT_EQ(TreeImages(), (QList<bool>{false, false, false}));
    // A page stands indented under its workplace.
    section->ssWPPages.First();
    section->SetNodeState(2);
    EXPECT_GT(TextLeft(Cell(section->Tree(), 1, u"clTree")),
              TextLeft(Cell(section->Tree(), 0, u"clTree")));
}

TEST_F(ReportsLayoutTest, TheFilterKeyWorksWhenBothLayoutsMatchThePress) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A Russian layout beside a Latin one makes Shift+F and Shift+А match one press; Qt then
    // hands it to one of the two shortcuts as ambiguous.
    for (const int key : {int(Qt::Key_F), 0x0410}) {
        const bool before = section->EmptyPageFilter();
        for (QShortcut* shortcut : section->Form().findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(int(Qt::SHIFT) | key))
                Q_EMIT shortcut->activatedAmbiguously();
        EXPECT_NE(section->EmptyPageFilter(), before) << key;
    }
}

TEST_F(ReportsLayoutTest, GroupsTakeTheNextFreeCodeAndName) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Касса"_s);
    section->AddGroup();
    section->AddGroup();
    EXPECT_EQ(Reports(u"RPRT_NAME"), (QStringList{u"Группа1"_s, u"Группа2"_s}));
    EXPECT_EQ(store->sections.count(9), 1u);
    QList<int> codes;
    section->ssReports.ForEachRecord(
        [&] { codes << section->ssReports[u"RPRT_REPORT"_s].AsInteger(); });
    EXPECT_EQ(codes, (QList<int>{-1, -2}));
    GoToPage(u"Платежи"_s);
    section->AddGroup();
    EXPECT_EQ(Reports(u"RPRT_NAME").last(), u"Группа1");
    EXPECT_EQ(section->ssReports[u"RPRT_REPORT"_s].AsInteger(), -2);
}

TEST_F(ReportsLayoutTest, TheChoiceOffersTheReportsThatNoPageHas) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Касса"_s);
    QStringList offered;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Выберите новый отчет");
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgInterfaces");
        offered = ColumnTexts(grid, u"Name");
        SelectRows(grid, {0, 1});
        Trigger(dialog, u"btOk");
    });
    section->ChooseReports();
    EXPECT_EQ(offered, (QStringList{u"Контроль платежей"_s, u"Реестр"_s}));
    EXPECT_EQ(Reports(u"ReportName"), (QStringList{u"Контроль платежей"_s, u"Реестр"_s}));
    // A report on a page twice is refused.
    section->ssReports.Append();
    section->ssReports[u"RPRT_REPORT"_s].SetValue(14000000);
    EXPECT_EQ(ErrorOf([&] { section->ssReports.Post(); }),
              u"Значение поля \"Код отчета\" должно быть уникальным");
    section->ssReports[u"RPRT_REPORT"_s].SetValue(0);
    EXPECT_EQ(ErrorOf([&] { section->ssReports.Post(); }),
              u"Поле \"Код отчета\" не может быть пустым");
    section->ssReports.Cancel();
}

TEST_F(ReportsLayoutTest, CtrlAndAClickAddToTheRowChosenFirst) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Касса"_s);
    dialogs.Handle([&](QWidget& dialog) {
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgInterfaces");
        ClickText(grid, 0, u"Name");
        ClickText(grid, 1, u"Name", Qt::ControlModifier);
        Trigger(dialog, u"btOk");
    });
    section->ChooseReports();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Reports(u"ReportName"), (QStringList{u"Контроль платежей"_s, u"Реестр"_s}));
}

TEST_F(ReportsLayoutTest, TheChoiceFillsTheNewRowAfterAGroupAndNeverAGroupRow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Касса"_s);
    Trigger(section->Form(), u"tbAddGroup");
    // A group row shows no "…", and its choice offers nothing.
    section->ChooseReports();
    EXPECT_TRUE(dialogs.IsDone());

    Trigger(Find<QWidget>(section->Form(), u"nvReports"), u"nbInsert");
    ASSERT_EQ(section->ssReports.State(), TDataSetState::Insert);
    dialogs.Handle([&](QWidget& dialog) {
        SelectRows(Find<TCoolGrid>(dialog, u"cgInterfaces"), {1});
        Trigger(dialog, u"btOk");
    });
    Cell(section->Reports(), section->ssReports.RowIndex(), u"ReportName").ClickEllipsis();
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Reports(u"RPRT_NAME").first(), u"Группа1");
    EXPECT_EQ(Reports(u"ReportName"), (QStringList{QString(), u"Реестр"_s}));
    QList<int> codes;
    section->ssReports.ForEachRecord(
        [&] { codes << section->ssReports[u"RPRT_REPORT"_s].AsInteger(); });
    EXPECT_EQ(codes.size(), 2);
    EXPECT_EQ(codes.first(), -1);
}

TEST_F(ReportsLayoutTest, WithShiftTwoGroupsExchangeOnlyTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Платежи"_s);
    section->AddGroup(); // -2, order 4
    section->ssReports.Append();
    section->ssReports[u"RPRT_REPORT"_s].SetValue(14000000);
    section->ssReports.Post();
    ASSERT_TRUE(section->ssReports.Locate(u"RPRT_REPORT"_s, -1));
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Порядок новых отчётов");
        auto& shift = Find<QCheckBox>(dialog, u"cbShift");
        EXPECT_EQ(shift.text(), u"Перемещать как отчёт");
        Trigger(dialog, u"cbShift");
        EXPECT_EQ(shift.text(), u"Менять местами с ближайшей группой");
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgTree");
        EXPECT_EQ(ColumnTexts(grid, u"clTree"),
                  (QStringList{u"Баланс"_s, u"Группа"_s, u"Оборотная ведомость"_s, u"Группа1"_s,
                               u"Контроль платежей"_s}));
        EXPECT_EQ(
            ColumnTexts(grid, u"REPORTS_REF"),
            (QStringList{u"12.00.00"_s, u"Группа"_s, u"12.00.10"_s, u"Группа"_s, u"14.00.00"_s}));
        // A report in a group stands indented under the group's name.
        EXPECT_GT(TextLeft(Cell(grid, 2, u"clTree")), TextLeft(Cell(grid, 1, u"clTree")));
        grid.DataSet()->Locate(u"REPORTS_REF"_s, -1);
        SavePicture(dialog, u"fTreeNewReportsOrder"_s);
        Trigger(dialog, u"tbDown");
        Trigger(dialog, u"btOk");
    });
    section->EditOrder();
    EXPECT_EQ(Reports(u"RPRT_NAME"),
              (QStringList{u"Баланс"_s, u"Группа1"_s, u"Обороты"_s, u"Группа"_s, QString()}));
}

TEST_F(ReportsLayoutTest, ARefusedWriteKeepsTheLayoutPendingUntilItIsStored) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Касса"_s);
    section->AddGroup();
    const auto before = store->sections;
    store->refuseWrites = true;
    EXPECT_FALSE(ErrorOf([&] { section->UpdatesButton().ApplyUpdates(); }).isEmpty());
    EXPECT_EQ(store->sections, before);
    EXPECT_TRUE(section->UpdatesButton().isEnabled());
    // Reading the layout again asks first, and No keeps the edits.
    dialogs.Answer(Button::No, u"Изменения не применены"_s);
    section->Execute(ModuleAction::Primary, {});
    EXPECT_TRUE(section->UpdatesButton().UpdatesPending());
    store->refuseWrites = false;
    section->UpdatesButton().ApplyUpdates();
    EXPECT_FALSE(section->UpdatesButton().UpdatesPending());
    EXPECT_EQ(store->Column(9, u"RPRT_NAME"_s),
              (QStringList{u"Баланс"_s, u"Группа"_s, u"Обороты"_s, u"Группа1"_s, u"Смета"_s}));
    EXPECT_EQ(store->Get(9).Fields().Names(),
              (QStringList{u"RPRT_PAGE"_s, u"RPRT_REPORT"_s, u"RPRT_NAME"_s, u"RPRT_ORDERBY"_s,
                           u"DefaultExec"_s}));
}

TEST_F(ReportsLayoutTest, WithoutTheScriptReportObjectTheSectionSaysSo) {
    store->Put(3, {u"ID"_s, u"Guid:s"_s, u"Name:s"_s}, {{2, u"{X}"_s, u"Форма"_s}});
    section = MakeRef<TZepReportsLayout>();
    section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
    section->Execute(ModuleAction::Init, {});
    EXPECT_EQ(ErrorOf([&] { section->Execute(ModuleAction::Primary, {}); }),
              u"Не могу найти ScriptReportBG в объектах");
}

TEST_F(ReportsLayoutTest, ASubReportShowsItsSubCodeAfterTheCodeAndReadsBack) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->ssWPPages.First();
    section->SetNodeState(2);
    GoToPage(u"Платежи"_s);
    TField& report = section->ssReports[u"RPRT_REPORT"_s];
    section->ssReports.First();
    section->ssReports.Edit();
    for (const auto& [id, text] :
         {std::pair{12000005, u"12.00.00.05"_s}, std::pair{14100000, u"14.10.00"_s}}) {
        report.SetValue(id);
        EXPECT_EQ(report.DisplayText(), text);
        report.SetText(text);
        EXPECT_EQ(report.AsInteger(), id) << text.toStdString();
    }
    section->ssReports.Cancel();
}

} // namespace
} // namespace tessara::test
