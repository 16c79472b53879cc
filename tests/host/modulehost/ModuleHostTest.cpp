#include "host/modulehost/HostWindow.h"
#include "platform/com/ComObject.h"
#include "platform/com/Peers.h"
#include "support/Processes.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QTableWidget>

namespace tessara::host {
namespace {

using namespace tessara::test;

TEST(TemplateStoreTest, RowsKeepTheirValuesWhateverTheyHold) {
    TTemplateStore store(TempPath(u"host.sqlite"_s));
    const QString odd = u"'; DROP TABLE templates; --"_s;
    const int id = store.Add(odd, u"C:\\шаблоны\\doc.tmf"_s, u"<ReportTemplate/>"_s);
    store.Add(u"второй"_s, u"b.tmf"_s, u"b"_s);
    EXPECT_EQ(store.Rows().size(), 2);
    EXPECT_EQ(store.Rows().front().name, odd);
    EXPECT_EQ(store.Caption(id), u"C:\\шаблоны\\doc.tmf");
    EXPECT_TRUE(store.Rows().front().saved.isEmpty());
    const QString saved = store.SetText(id, odd);
    EXPECT_EQ(store.Text(id), odd);
    EXPECT_EQ(store.Rows().front().saved, saved);
    store.SetReadOnly(id, true);
    EXPECT_TRUE(TTemplateStore(TempPath(u"host.sqlite"_s)).ReadOnly(id));
    store.Delete(id);
    EXPECT_EQ(store.Rows().size(), 1);
    EXPECT_THAT(ErrorOf([&] { store.SetText(id, u"x"_s); }), HasText(u"удален"));
}

class ModuleHostTest : public WindowTest {
protected:
    ModuleHostTest() : window(TempPath(u"host.sqlite"_s)) { Activate(window); }
    ~ModuleHostTest() override { dialogs.CancelAll(); }

    TModuleHostWindow window;
};

TEST_F(ModuleHostTest, OnlyTheCommandsThatHaveSomethingToWorkOnAreEnabled) {
    const auto enabled = [&](const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    };
    EXPECT_FALSE(enabled("btEdit"));
    EXPECT_FALSE(enabled("btDelete"));
    EXPECT_FALSE(enabled("btCloseEditor"));
    window.AddFromFile(SourcePath(u"samples/document.tmf"_s));
    EXPECT_TRUE(enabled("btEdit"));
    EXPECT_TRUE(enabled("btDelete"));
    EXPECT_FALSE(enabled("btCloseEditor")) << "no editor runs yet";
    dialogs.Answer(Button::Yes, u"Удалить шаблон"_s);
    Trigger(window, u"btDelete");
    EXPECT_FALSE(enabled("btEdit"));
    EXPECT_FALSE(enabled("btDelete"));
}

TEST_F(ModuleHostTest, TheReadOnlyCheckOfARowIsKept) {
    const int id = window.AddFromFile(SourcePath(u"samples/document.tmf"_s));
    EXPECT_EQ(window.Store().Caption(id), SourcePath(u"samples/document.tmf"_s));
    window.List().item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window.Store().ReadOnly(id));
    window.AddMissingFiles({SourcePath(u"samples/document.tmf"_s)});
    EXPECT_EQ(window.List().rowCount(), 1) << "a file already listed is not added again";
}

TEST_F(ModuleHostTest, TheEditorRunsInItsOwnProcessRefusesADamagedRowAndEndsWhenLetGo) {
    const int good = window.AddFromFile(SourcePath(u"samples/document.tmf"_s));
    const QString goodText = window.Store().Text(good);
    const int bad = window.Store().Add(u"bad"_s, u"bad.tmf"_s, u"<ReportTemplate><Page>"_s);
    window.Refresh();
    window.SelectRow(good);
    window.btEditClick();
    ASSERT_TRUE(window.Editor());
    const int editor = ThreadIdOf(window.Editor());
    EXPECT_NE(editor, CurrentThreadId());

    dialogs.ExpectMessage(u"Строка: 1"_s);
    window.SelectRow(bad);
    Trigger(window, u"btEdit");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window.Store().Text(bad), u"<ReportTemplate><Page>");

    window.SelectRow(good);
    Trigger(window, u"btEdit");
    EXPECT_EQ(ThreadIdOf(window.Editor()), editor) << "the same editor takes the next template";
    EXPECT_EQ(window.Store().Text(good), goodText);
    Trigger(window, u"btCloseEditor");
    EXPECT_FALSE(window.Editor());
    EXPECT_TRUE(EndsSoon(editor));
}

/// An editor in this process whose user answers the question before it is let go.
class TAskingEditor : public TAutoObject<IFixedEdit> {
public:
    bool agrees = true;
    int questions = 0;
    void Exec(const Ref<ITemplatesTextModule>&) override {}
    bool QueryClose() override {
        ++questions;
        return agrees;
    }
};

// The editor is asked about its unsaved edits before the host lets it go: by "Закрыть редактор",
// by another kind of template and by closing the host, and a Cancel there keeps it.
TEST_F(ModuleHostTest, AnEditorIsLetGoOnlyOnceItAgreed) {
    std::vector<Ref<TAskingEditor>> made;
    window.CreateEditor = [&](const QString&) {
        made.push_back(MakeRef<TAskingEditor>());
        made.back()->agrees = false;
        return made.back();
    };
    const int tmf = window.AddFromFile(SourcePath(u"samples/document.tmf"_s));
    const int xlc = window.AddFromFile(SourcePath(u"samples/report.xlc"_s));
    window.SelectRow(tmf);
    Trigger(window, u"btEdit");
    ASSERT_EQ(made.size(), 1);
    const Ref<IFixedEdit> first = window.Editor();

    Trigger(window, u"btCloseEditor");
    EXPECT_EQ(window.Editor(), first);
    window.SelectRow(xlc);
    Trigger(window, u"btEdit");
    EXPECT_EQ(window.Editor(), first) << "another kind waits for the first editor";
    EXPECT_EQ(made.size(), 1);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(made[0]->questions, 3);

    made[0]->agrees = true;
    Trigger(window, u"btEdit");
    EXPECT_EQ(made.size(), 2);
    made[1]->agrees = true;
    Trigger(window, u"btCloseEditor");
    EXPECT_FALSE(window.Editor());
    EXPECT_FALSE(window.findChild<QAction*>(u"btCloseEditor"_s)->isEnabled());
}

// An editor that dies while the host waits for it leaves the host saying so, with its templates as
// they were; the next edit starts a new editor. AssetEdit takes resource templates, Editor
// spreadsheet templates.
TEST_F(ModuleHostTest, AnEditorKilledInTheMiddleOfACallIsReportedAndReplaced) {
    for (const QString& sample : {u"samples/document.tmf"_s, u"samples/report.xlc"_s}) {
        SCOPED_TRACE(sample.toStdString());
        const int id = window.AddFromFile(SourcePath(sample));
        const QString text = window.Store().Text(id);
        window.SelectRow(id);
        Trigger(window, u"btEdit");
        ASSERT_TRUE(window.Editor());
        const int editor = ThreadIdOf(window.Editor());

        KillDuringTheNextCall(editor);
        dialogs.ExpectMessage(u"Связь с другой программой потеряна"_s);
        Trigger(window, u"btEdit");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(EndsSoon(editor));
        EXPECT_EQ(window.Store().Text(id), text);

        Trigger(window, u"btEdit");
        ASSERT_TRUE(window.Editor());
        const int next = ThreadIdOf(window.Editor());
        EXPECT_NE(next, editor);
        Trigger(window, u"btCloseEditor");
        EXPECT_TRUE(EndsSoon(next));
    }
}

} // namespace
} // namespace tessara::host
