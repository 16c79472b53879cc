#include "plugins/tuneedit/TuneEditor.h"
#include "platform/grid/UpdatesButton.h"
#include "plugins/tuneedit/model/FakeStore.h"
#include "support/grid/GridDriver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidgetAction>

namespace tessara::tuneedit {
namespace {

using namespace test;

/// The host's project as TuneEdit sees it: the store, and a project manager that keeps the
/// buttons it was lent.
class TProject : public Implements<TFakeStore, IProjectManager> {
public:
    void AddButtonList(const Ref<IButtonList>& list) override { buttons = list->Actions(); }
    void RemoveButtonList(const Ref<IButtonList>&) override { buttons.clear(); }
    int InsertMenu(const Ref<IProjectModule>&, const Variant&) override { return 1; }
    void ReplaceMenu(const Ref<IProjectModule>&, const Variant&, int) override {}
    void RemoveMenu(const Variant&) override {}
    void SetStatusPanels(const Variant&) override {}

    QList<QAction*> buttons;
};

class TuneEditorTest : public testing::Test {
protected:
    Ref<TProject> project = MakeRef<TProject>();
    Ref<TTuneEditor> section = MakeRef<TTuneEditor>();
    TDialogScript dialogs;

    void SetUp() override {
        SeedConfiguration(*project);
        section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(project.Get())));
        for (const ModuleAction action : {ModuleAction::Init, ModuleAction::Activate})
            section->Execute(action, {});
        section->Form().resize(900, 600);
        Activate(section->Form());
    }
    void TearDown() override {
        section->Execute(ModuleAction::Deactivate, {});
        section->Execute(ModuleAction::Done, {});
    }
    void Load() { section->Execute(ModuleAction::Primary, {}); }
    TCoolGrid& Grid(QStringView name) { return Find<TCoolGrid>(section->Form(), name); }
    void ShowTab(QStringView tabs, int index) {
        Find<QTabWidget>(section->Form(), tabs).setCurrentIndex(index);
    }
};

TEST_F(TuneEditorTest, ThePrimaryActionShowsTheTabsAndTheUpdatesButtonJoinsTheHostsBar) {
    EXPECT_EQ(Find<QLabel>(section->Form(), u"pnNotLoaded").text(),
              u"Конфигурация не загружена....");
    EXPECT_FALSE(Find<QTabWidget>(section->Form(), u"pcMain").isVisible());
    ASSERT_EQ(project->buttons.size(), 2);
    EXPECT_TRUE(project->buttons[0]->isSeparator());
    auto* updates = dynamic_cast<QWidgetAction*>(project->buttons[1]);
    ASSERT_TRUE(updates);
    EXPECT_EQ(dynamic_cast<TUpdatesButton*>(updates->defaultWidget())->text(), u"Изменения");

    EXPECT_EQ(section->Execute(ModuleAction::Primary, {}), Variant(true));
    const auto& tabs = Find<QTabWidget>(section->Form(), u"pcMain");
    EXPECT_TRUE(tabs.isVisible());
    EXPECT_EQ(tabs.tabText(0), u"Рабочие места");
    EXPECT_EQ(tabs.tabText(1), u"Объекты и раскладки страниц");
    EXPECT_EQ(ColumnTexts(Grid(u"cgWorkPlaces"), u"Name"),
              (QStringList{u"Администратор системы"_s, u"Бухгалтерия"_s}));
    EXPECT_EQ(Find<QAction>(section->Form(), u"nbInsert").toolTip(), u"Добавить");
    SavePicture(section->Form(), u"TuneEditWorkPlaces"_s);
    Find<QTabWidget>(section->Form(), u"pcMain").setCurrentIndex(1);
    SavePicture(section->Form(), u"TuneEditObjects"_s);
}

TEST_F(TuneEditorTest, ALongWorkplaceNameFitsItsColumnAndTheSplitterShowsTheWholeGrid) {
    Load();
    TCoolGrid& places = Grid(u"cgWorkPlaces");
    const QString name = u"Планово-экономический отдел"_s;
    Cell(places, 0, u"Name").Enter(name);
    PostRecord(places);
    ASSERT_EQ(ColumnTexts(places, u"Name").first(), name);
    const int needed = places.fontMetrics().horizontalAdvance(name) + 8;
    EXPECT_GE(GridColumn(places, u"Name").Width(), needed);
    int columns = 0;
    for (const TGridColumn* column : places.Columns().Shown())
        columns += column->Width();
    EXPECT_GE(places.width(), columns) << "the splitter cuts the workplaces grid";
}

TEST_F(TuneEditorTest, APageWithoutALayoutStopsTheApplyBeforeAnythingIsWritten) {
    Load();
    const auto before = project->sections;
    Cell(Grid(u"cgPages"), 0, u"Name").Enter(u"Настройка");
    section->Config().ssPages.Append();
    section->Config().ssPages[u"Name"_s].SetValue(u"Кассовые документы"_s);
    dialogs.ExpectMessage(u"Раскладка"_s);
    Trigger(section->UpdatesButton(), u"miApplyUpdates");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(project->sections, before);
    EXPECT_TRUE(section->Config().ssPages.IsEditing());
    EXPECT_TRUE(section->UpdatesButton().UpdatesPending());
}

TEST_F(TuneEditorTest, LoadingAgainAsksBeforeItDropsWhatIsNotApplied) {
    Load();
    Cell(Grid(u"cgWorkPlaces"), 1, u"Name").Enter(u"Касса");
    dialogs.Answer(Button::No, u"Изменения не применены"_s);
    EXPECT_EQ(section->Execute(ModuleAction::Primary, {}), Variant(true));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(Grid(u"cgWorkPlaces"), u"Name")[1], u"Касса");
    EXPECT_TRUE(section->UpdatesButton().UpdatesPending());

    dialogs.Answer(Button::Yes, u"Изменения не применены"_s);
    section->Execute(ModuleAction::Primary, {});
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(Grid(u"cgWorkPlaces"), u"Name")[1], u"Бухгалтерия");
    EXPECT_FALSE(section->UpdatesButton().UpdatesPending());
    // Nothing pending: it loads without a question.
    section->Execute(ModuleAction::Primary, {});
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TuneEditorTest, AFailedWriteIsShownAndEveryTableStaysPending) {
    Load();
    const auto before = project->sections;
    Cell(Grid(u"cgWorkPlaces"), 1, u"Name").Enter(u"Касса");
    project->failWrite = 1;
    dialogs.ExpectMessage(u"Ошибка сохранения потока: диск переполнен"_s);
    Trigger(section->UpdatesButton(), u"miApplyUpdates");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(project->sections, before);
    EXPECT_EQ(section->Config().PendingSections(), std::vector<int>{1});
    project->failWrite = 0;
    Trigger(section->UpdatesButton(), u"miApplyUpdates");
    EXPECT_EQ(project->Table(1)->Lookup(u"ID"_s, 2, u"Name"_s), Variant(u"Касса"_s));
}

TEST_F(TuneEditorTest, EntriesShowTheirPlaceAndTheirObjectByName) {
    Load();
    TStaticSet& workPlaces = section->Config().ssWorkPlaces;
    ASSERT_TRUE(workPlaces.Locate(u"ID"_s, 2));
    ASSERT_TRUE(section->Config().ssPages.Locate(u"ID"_s, 3));
    Settle();
    TCoolGrid& entries = Grid(u"cgEntry");
    EXPECT_EQ(ColumnTexts(entries, u"Position"), (QStringList{u"2"_s, u"(не видим)"_s}));
    EXPECT_EQ(ColumnTexts(entries, u"ObjectName"),
              (QStringList{u"Платежное поручение"_s, u"Справочник банков"_s}));
    EXPECT_FALSE(Cell(entries, 1, u"Position").AcceptsTyping());
    Cell(entries, 1, u"ObjectName").Pick(u"Редактор конфигурации"_s);
    PostRecord(entries);
    EXPECT_EQ(ColumnTexts(entries, u"Position"), (QStringList{u"2"_s, u"1"_s}));
    Cell(entries, 1, u"Position").Enter(u"3");
    PostRecord(entries);
    EXPECT_EQ(ColumnTexts(entries, u"Position"), (QStringList{u"2"_s, u"3"_s}));
}

TEST_F(TuneEditorTest, DeletingAnObjectInUseAsksFirstWithNoAsTheDefault) {
    Load();
    ShowTab(u"pcMain", 1);
    TCoolGrid& objects = Grid(u"cgObjects");
    const int row = ColumnTexts(objects, u"Name").indexOf(u"Платежное поручение");
    Cell(objects, row, u"Name").Select();
    dialogs.Answer(Button::Yes, u"Удалить запись?"_s).Handle([](QWidget& box) {
        auto& message = dynamic_cast<QMessageBox&>(box);
        EXPECT_EQ(message.windowTitle(), u"Внимание");
        EXPECT_EQ(message.defaultButton(), message.button(Button::No));
        message.defaultButton()->click();
    });
    Press(objects, u"Ctrl+Delete");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(objects, u"Name").size(), 4);
    dialogs.Answer(Button::Yes, u"Удалить запись?"_s)
        .Answer(Button::Yes, u"используется на одной из страниц"_s);
    Press(objects, u"Ctrl+Delete");
    EXPECT_EQ(ColumnTexts(objects, u"Name").size(), 3);
    EXPECT_EQ(section->Config().PendingSections(), (std::vector<int>{3, 7}));
}

TEST_F(TuneEditorTest, ALayoutsDefinitionIsEditedInTheMemoUnderTheList) {
    Load();
    ShowTab(u"pcMain", 1);
    Find<QTabWidget>(section->Form(), u"pcObjects").setCurrentIndex(2);
    auto& memo = Find<QPlainTextEdit>(section->Form(), u"mmDefinition");
    EXPECT_EQ(memo.toPlainText(), u"[1]");
    Cell(Grid(u"cgPlaces"), 1, u"Name").Select();
    EXPECT_EQ(memo.toPlainText(), u"[1][2]");
    Retype(memo, u"[1]\n[2]");
    Trigger(section->UpdatesButton(), u"miApplyUpdates");
    EXPECT_EQ(project->Table(6)->Lookup(u"ID"_s, 2, u"Definition"_s), Variant(u"[1]\r\n[2]"_s));
}

} // namespace
} // namespace tessara::tuneedit
