#include "EditorFixture.h"

#include "columnedit/EventsTab.h"
#include "columnedit/ScriptEditForm.h"
#include "columnedit/model/ToolFunctions.h"
#include "framework/adapters/ObjectAdapter.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class EventsTabTest : public EditorTest {
protected:
    EventsTabTest() {
        editor->InitProperties(enmXLC);
        editor->SetEnableCheckCols(true);
        page = PageWith({u"Цена"_s});
        page->Events()->SetValue(u"<ПриОткрытии"_s, u"начало конец."_s);
        editor->SetZorTemplate(page);
        Show();
    }
    TStaticSet& Rows() { return control->EventsTab().Set(); }
    QString Field(const QString& name) { return Rows().FieldByName(name).AsString(); }

    Ref<IZorTemplate> page;
};

TEST_F(EventsTabTest, HandlersLoadAndSaveWithTheirDirection) {
    ASSERT_EQ(Rows().RecordCount(), 1);
    EXPECT_EQ(Field(u"Param"_s), u"ПриОткрытии");
    EXPECT_EQ(Rows().FieldByName(u"InheritedDirection"_s).AsInteger(), 7);
    editor->ApplyUpdates();
    EXPECT_EQ(page->Events()->NameAt(0), u"<ПриОткрытии");
    // The check box of the direction steps on to "instead of the ancestor's".
    TGridColumn* direction =
        control->EventsTab().Grid().Columns().ColumnByFieldName(u"InheritedDirection"_s);
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->CheckState(), mcsDownArrow);
    EXPECT_EQ(direction->ViewText(), u"Вызывать после обработчика предка");
    direction->ApplyCheckState(direction->NextCheckState());
    EXPECT_EQ(Rows().FieldByName(u"InheritedDirection"_s).AsInteger(), 8);
    editor->ApplyUpdates();
    EXPECT_EQ(page->Events()->Count(), 1);
    EXPECT_EQ(page->Events()->NameAt(0), u"~ПриОткрытии");
    // The installed settings name the events, so a handler can be named.
    EXPECT_TRUE(FromCommaText(editor->EnabledEvents(u"Зеп"_s)).contains(u"ПередРасчетом"_s));
}

TEST_F(EventsTabTest, ANewHandlerStartsFromTheDefaultTextAndPassesTheCheck) {
    Rows().Append();
    Rows().FieldByName(u"Param"_s).SetValue(u"ПередРасчетом"_s);
    Rows().Post();
    QString shown;
    dialogs.Handle([&](QWidget&) {
        shown = control->ScriptForm().Editor().Text();
        Trigger(control->ScriptForm(), u"tbOk");
    });
    // Holding Shift skips the registry: the local dialog opens on the default handler.
    EXPECT_TRUE(editor->EnterEventText(As<IDispatch>(Ref<IUnknown>(GetDataSetAdapter({}, &Rows()))),
                                       2, u"Cобытие"_s, columnedit::GetDefaultEventScript(),
                                       false));
    EXPECT_TRUE(shown.contains(u"Событие(Параметры: IVariables);"));
    EXPECT_TRUE(Field(u"Value"_s).contains(u"Reports.lib"));

    // The check compiles the handlers on the script server over the user's file registry.
    EXPECT_EQ(editor->CheckColumns() & erncEvents, 0);
    EXPECT_EQ(control->EventsTab().Status().text(), u" Удаленный реестр Registry.sqlite");
    EXPECT_EQ(Rows().FieldByName(u"EnumErrorNotify"_s).AsInteger() & ernxEventUlxScript, 0);

    // A handler that does not compile fails the check and is reported.
    Rows().Edit();
    Rows().FieldByName(u"Value"_s).SetValue(u"начало\r\n  Нечто := 1\r\nконец."_s);
    Rows().Post();
    EXPECT_EQ(editor->CheckColumns() & erncEvents, erncEvents);
    EXPECT_TRUE(editor->CheckColumnsText().contains(u"<b>События.ПередРасчетом</b>: "));
}

TEST_F(EventsTabTest, ABaseHandlerThatDiffersIsMarkedAndLoadsTheBaseScriptBack) {
    const Ref<IZorTemplates> bases = CreateObject<IZorTemplates>(CLSID_Templates);
    const Ref<IZorTemplate> base = bases->Add();
    base->Events()->SetValue(u"ПриОткрытии"_s, u"начало\r\nконец."_s);
    const int before = modified;
    editor->SetBaseTemplate(base);
    // Comparing with a base changes nothing.
    EXPECT_EQ(modified, before);
    ASSERT_EQ(Rows().RecordCount(), 1);
    EXPECT_TRUE(Rows().FieldByName(u"BaseParam"_s).AsBoolean());
    EXPECT_TRUE(control->EventsTab().DiffersFromBase());
    EXPECT_TRUE(control->EventsTab().InheritAction()->isVisible());
    EXPECT_EQ(Cell(control->EventsTab().Grid(), 0, u"Param").Look().textColor, QColor(Qt::blue));

    Trigger(*control->EventsTab().Page(), u"gtbSetEventToInherited");
    EXPECT_NE(Cell(control->EventsTab().Grid(), 0, u"Param").Look().textColor, QColor(Qt::blue));
    EXPECT_EQ(Field(u"Value"_s), u"начало\r\nконец.");
    EXPECT_FALSE(control->EventsTab().InheritAction()->isVisible());
    // The direction stays the page's own.
    editor->ApplyUpdates();
    EXPECT_EQ(page->Events()->Value(u"<ПриОткрытии"_s).ToString(), u"начало\r\nконец.");
}

TEST_F(EventsTabTest, TheSettingsOfferHandlersForAnEventByName) {
    Rows().Append();
    Rows().FieldByName(u"Param"_s).SetValue(u"ПередРасчетом"_s);
    Rows().Post();
    TGridColumn* value = control->EventsTab().Grid().Columns().ColumnByFieldName(u"Value"_s);
    ASSERT_NE(value, nullptr);
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(control->EventsTab().Page());
    Cell(control->EventsTab().Grid(), 1, u"Value").Pick(u"ПроверитьПериод"_s);
    EXPECT_EQ(Field(u"Value"_s), u"ПроверитьПериод");
    // A script of several lines is not typed over in place; its button still edits it, here in
    // the local dialog, as the registry is not set up.
    Rows().Edit();
    Rows().FieldByName(u"Value"_s).SetValue(u"начало\r\nконец."_s);
    Rows().Post();
    EXPECT_TRUE(value->ReadOnly());
    InstallSetting(u"ZorEdit.ini"_s, u"DataBase"_s, u"FileName"_s, u" "_s);
    QString shown;
    dialogs.ExpectMessage(u"Не задано подключение к удаленному реестру."_s).Handle([&](QWidget&) {
        shown = control->ScriptForm().Editor().Text();
        Trigger(control->ScriptForm(), u"tbOk");
    });
    Cell(control->EventsTab().Grid(), 1, u"Value").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(SplitLines(shown).mid(0, 2), QStringList({u"начало"_s, u"конец."_s}));
    // An event without a name has no handler.
    Rows().Append();
    EXPECT_THROW(value->OnSetText(u"ПроверитьПериод"_s), Exception);
    Rows().Cancel();
}

} // namespace
} // namespace tessara::test
