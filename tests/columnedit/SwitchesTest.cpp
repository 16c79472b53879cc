#include "EditorFixture.h"

#include "columnedit/EventsTab.h"
#include "columnedit/QueriesTab.h"
#include "columnedit/VariablesTab.h"

#include <QTabWidget>

namespace tessara::test {
namespace {

bool Shown(columnedit::TTmpEditor& control, QStringView button) {
    return control.Grid().Button(button)->isVisible();
}

TEST_F(EditorTest, EnabledPropertiesDecideButtonsAndRows) {
    editor->SetEnabledProperties(u""_s);
    for (QStringView button : {u"tbFilterGroup", u"tbFilterType", u"tbAutomatType", u"tbNew"})
        EXPECT_FALSE(Shown(*control, button)) << button.toString().toStdString();
    editor->SetZorTemplate(PageWith({u"Сумма"_s}));
    Show();
    // Only the visibility is left, and the reference in derived mode.
    EXPECT_EQ(RowNames(Inspector()), QStringList{u"Область видимости колонки"_s});
    editor->SetUseDerive(true);
    editor->RefreshCurrentColProps();
    control->DataScrolled();
    EXPECT_EQ(RowNames(Inspector()), (QStringList{u"Ссылка"_s, u"Область видимости колонки"_s}));

    editor->SetEnabledProperties(Variant::Array({int(prCalc)}));
    EXPECT_TRUE(control->Context().modes.enabled.IsPropEnabled(prControlCalc));
    EXPECT_THROW(editor->SetEnabledProperties(Variant::Array({85})), Exception);
    EXPECT_THROW(editor->SetEnabledProperties(Variant(3)), Exception);
    editor->InitProperties(enmXLM);
    EXPECT_EQ(editor->CheckType(), CheckControlTemplate);
    EXPECT_TRUE(Shown(*control, u"tbFilterGroup"));
    EXPECT_FALSE(Shown(*control, u"tbFilterType"));
    editor->InitProperties(enmCLD);
    EXPECT_EQ(editor->CheckType(), CheckControlTemplate);
}

TEST_F(EditorTest, OneTabNameShowsTheColumnsAlone) {
    Show();
    QTabWidget& tabs = Find<QTabWidget>(control->Form(), u"pcMain");
    editor->SetEnabledMainTabs(u"tsAudit"_s);
    EXPECT_TRUE(tabs.isTabVisible(0));
    EXPECT_FALSE(tabs.tabBar()->isVisible());
    editor->SetEnabledMainTabs(Variant::Array({int(tbxEdit), int(tbxAudit)}));
    EXPECT_TRUE(tabs.tabBar()->isVisible());
    EXPECT_TRUE(tabs.isTabVisible(7));
    EXPECT_FALSE(tabs.isTabVisible(1));
    EXPECT_THROW(editor->SetEnabledMainTabs(Variant::Array({8})), Exception);
}

TEST_F(EditorTest, TabsNotShownYetKeepTheirRowsAndShowThemWhenOpened) {
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s});
    page->Events()->SetValue(u"ПриОткрытии"_s, u"начало конец."_s);
    page->Parameters()->SetValue(u"Отдел"_s, u"12"_s);
    page->Queries()->Add()->SetName(u"Остатки"_s);
    editor->SetZorTemplate(page);
    editor->SetEnabledEditing(false);
    Show();
    // Saved before any of them was shown, the handlers, parameters and queries stay whole.
    EXPECT_EQ(control->Form().findChild<TCoolGrid*>(u"cgFunctions"_s), nullptr);
    editor->ApplyUpdates();
    EXPECT_EQ(page->Events()->Value(u"ПриОткрытии"_s).ToString(), u"начало конец.");
    EXPECT_EQ(page->Parameters()->Value(u"Отдел"_s).ToString(), u"12");
    ASSERT_EQ(page->Queries()->Count(), 1);
    EXPECT_EQ(page->Queries()->Item(0)->Name(), u"Остатки");

    // Opened, each tab shows those rows, read-only as editing was switched off before.
    QTabWidget& tabs = Find<QTabWidget>(control->Form(), u"pcMain");
    tabs.setCurrentWidget(control->EventsTab().Frame());
    Settle();
    auto* handlers = control->Form().findChild<TCoolGrid*>(u"cgFunctions"_s);
    ASSERT_NE(handlers, nullptr);
    EXPECT_TRUE(handlers->isVisible());
    EXPECT_TRUE(handlers->ReadOnly());
    EXPECT_EQ(Cell(*handlers, 0, u"Param").Text(), u"ПриОткрытии");
    tabs.setCurrentWidget(control->VariablesTab().Frame());
    auto* parameters = control->Form().findChild<TCoolGrid*>(u"cgVariables"_s);
    ASSERT_NE(parameters, nullptr);
    EXPECT_FALSE(parameters->isEnabled());
    EXPECT_EQ(Cell(*parameters, 0, u"Param").Text(), u"Отдел");
    tabs.setCurrentWidget(control->QueriesTab().Frame());
    auto* queries = control->Form().findChild<TCoolGrid*>(u"cgQueries"_s);
    ASSERT_NE(queries, nullptr);
    EXPECT_EQ(Cell(*queries, 0, u"Name").Text(), u"Остатки");
    EXPECT_FALSE(control->QueriesTab().Button(u"tbNewQuery")->isEnabled());
    EXPECT_FALSE(control->QueriesTab().Button(u"tbDelQuery")->isEnabled());
}

TEST_F(EditorTest, ProjectsAndTheirMappers) {
    editor->SetProject(u"кестор,зеп"_s);
    EXPECT_EQ(editor->Project(), u"Зеп");
    editor->SetProject(u"  "_s);
    EXPECT_EQ(editor->Project(), u"Зеп");
    EXPECT_EQ(editor->DefaultProject(), u"Зеп");
    InstallSetting(u"ZorEdit.ini"_s, u"Projects"_s, u"Кестор"_s, u"не класс"_s);
    EXPECT_THROW(editor->SetProject(u"Кестор"_s), Exception);
    EXPECT_EQ(editor->Project(), u"Кестор");
    InstallSetting(u"ZorEdit.ini"_s, u"Projects"_s, u"Кестор"_s, Guid::New().ToString());
    editor->SetProject(u"Кестор"_s);
    // A class that nobody serves gives no mapper, and no error.
    EXPECT_FALSE(editor->Mapper());

    // The pick list: the projects of the settings, then the default pair as one item.
    EXPECT_EQ(FromCommaText(editor->EnabledProjects()),
              (QStringList{u"Кестор"_s, u"Кестор,Зеп"_s}));
    InstallSetting(u"ZorEdit.ini"_s, u"PROJECTS"_s, u"Ulx Проект"_s, Guid::New().ToString());
    EXPECT_EQ(editor->EnabledProjects(), u"Кестор,\"Ulx Проект\",\"Кестор,Зеп\"");
}

TEST_F(EditorTest, ReadOnlyHidesTheListButtons) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s}));
    editor->SetReadOnly(true);
    Show();
    EXPECT_TRUE(editor->ReadOnly());
    for (QStringView button : {u"tbCopy", u"tbPaste", u"tbNew", u"tbDel", u"tbImport", u"tbUp",
                               u"tbDown", u"tbMulti", u"tbRefreshCaptions"})
        EXPECT_FALSE(Shown(*control, button));
    EXPECT_FALSE(Cell(Grid(), 0, u"Name").AcceptsTyping());
    EXPECT_TRUE(control->Inspector().Inspector().ReadOnly());
    editor->SetReadOnly(false);
    EXPECT_TRUE(Cell(Grid(), 0, u"Name").AcceptsTyping());
    for (QStringView button : {u"tbUp", u"tbDown", u"tbMulti", u"tbRefreshCaptions"})
        EXPECT_TRUE(Shown(*control, button));
    EXPECT_FALSE(control->Inspector().Inspector().ReadOnly());
}

} // namespace
} // namespace tessara::test
