#include "editors/fixededit/StaticMainForm.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "support/grid/GridDriver.h"
#include "templates/CustomPageEditor.h"
#include "templates/EventsProcsDlg.h"
#include "templates/ProcsButtonsDlg.h"
#include "templates/StubMatrix.h"
#include "templates/TemplateFiles.h"
#include "templates/model/TemplateList.h"

#include <QMenu>
#include <QToolBar>

namespace tessara::fixededit {
namespace {

using namespace tessara::test;
using templates::TEventsProcsDlg;
using templates::TProcsButtonsDlg;

/// A script of several lines that does not compile.
const QString BrokenScript = u"начало\r\n  Нечто := 1\r\nконец."_s;

Ref<IVariables> MakeButton(int image, const QString& hint, const QString& script) {
    const Ref entry = templates::CreateVariables();
    entry->SetValue(u"Image"_s, image);
    entry->SetValue(u"Hint"_s, hint);
    entry->SetValue(u"Script"_s, script);
    return entry;
}

Ref<IVariables> Buttons(std::initializer_list<Ref<IVariables>> entries) {
    const Ref list = templates::CreateVariables();
    int position = 0;
    for (const Ref<IVariables>& entry : entries)
        list->SetValue(u"_%1"_s.arg(++position, 3, 10, QChar(u'0')), entry);
    return list;
}

QString Hint(const Ref<IVariables>& buttons, int i) {
    return As<IVariables>(buttons->ValueAt(i).ToObject())->Value(u"Hint"_s).ToString();
}

class TemplateScriptsTest : public WindowTest {
protected:
    TemplateScriptsTest() {
        window = std::make_unique<TStaticMainForm>();
        Activate(*window);
    }
    ~TemplateScriptsTest() override {
        dialogs.CancelAll();
        window->SetModified(false);
        window.reset();
    }

    /// Opens the sample as a file of its own, which the test may overwrite.
    void OpenSample() {
        const QString file = TempPath(u"бюджет.sts"_s);
        QFile::remove(file);
        QFile::copy(SourcePath(u"samples/budget.sts"_s), file);
        window->Files().OpenFiles(file, false);
        Settle();
    }

    /// The main tool bar's check; the column control has a button of that name too.
    void CheckTemplate() {
        window->Action(u"tbCheck")->trigger();
        Settle();
    }

    std::unique_ptr<TStaticMainForm> window;
};

TEST(PictureMenuTest, PicturesComeInGroupsOfTenNumberedFromTheFirstIndex) {
    QList<QIcon> pictures(27, QIcon::fromTheme(u"go-next"_s));
    QMenu menu;
    int chosen = -1;
    templates::BuildPictureMenu(&menu, &pictures, 2, [&](int index) { chosen = index; });
    QStringList groups;
    for (QAction* group : menu.actions()) {
        groups << group->text();
        EXPECT_EQ(group->data().toInt(), -1);
    }
    EXPECT_EQ(groups, (QStringList{u"0...9"_s, u"10...19"_s, u"20...24"_s}));
    const QList<QAction*> last = menu.actions()[2]->menu()->actions();
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last[0]->text(), u"20"_s);
    last[4]->trigger();
    EXPECT_EQ(chosen, 26) << "an item carries the picture's own index";
    templates::BuildPictureMenu(&menu, &pictures, 2, [](int) {});
    EXPECT_EQ(menu.actions().size(), 3) << "built anew, not added to";
    EXPECT_THROW(templates::BuildPictureMenu(nullptr, &pictures, 0, [](int) {}), Exception);
    EXPECT_THROW(templates::BuildPictureMenu(&menu, nullptr, 0, [](int) {}), Exception);
}

TEST_F(TemplateScriptsTest, ButtonsAreStoredInTheOrderGivenWithTheirPictures) {
    TProcsButtonsDlg dialog(window.get());
    const Ref buttons = Buttons({MakeButton(1, u"Печать"_s, {}), MakeButton(-1, u"Обновить"_s, {}),
                                 MakeButton(3, u"Найти"_s, u"начало конец."_s)});
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        EXPECT_EQ(ColumnTexts(grid, u"ImageIndex"), (QStringList{u"1"_s, QString(), u"3"_s}))
            << "a picture before the set shows nothing";
        QStringList preview;
        for (QAction* button : dialog.Preview().actions())
            preview << button->toolTip();
        EXPECT_EQ(preview, (QStringList{u"Печать"_s, u"Обновить"_s, u"Найти"_s}));
        Cell(grid, 2, u"BtnOrder").Enter(u"0");
        PostRecord(grid);
        // The second row now: the picture menu gives it picture 5.
        dialogs.PickMenuItem(u"5"_s);
        Cell(grid, 2, u"ImageIndex").ClickEllipsis();
        EXPECT_EQ(Cell(grid, 2, u"ImageIndex").Text(), u"5"_s);
        Trigger(dialog, u"btOk");
    });
    ASSERT_TRUE(dialog.Execute(buttons, false));
    ASSERT_EQ(buttons->Count(), 3);
    EXPECT_EQ(buttons->NameAt(0), u"_001"_s);
    EXPECT_EQ(Hint(buttons, 0), u"Найти"_s) << "the former third";
    EXPECT_EQ(Hint(buttons, 1), u"Печать"_s);
    EXPECT_EQ(buttons->NameAt(2), u"_003"_s);
    const auto found = As<IVariables>(buttons->ValueAt(0).ToObject());
    EXPECT_EQ(found->Value(u"Script"_s).ToString(), u"начало конец."_s);
    EXPECT_EQ(As<IVariables>(buttons->ValueAt(2).ToObject())->Value(u"Image"_s).ToInt(), 5);
}

TEST_F(TemplateScriptsTest, AScriptNeedsAHintAndClosingAsksToKeepTheChanges) {
    TProcsButtonsDlg dialog(window.get());
    const Ref buttons = Buttons({});
    for (const Button answer : {Button::Cancel, Button::No}) {
        dialogs.Handle([&](QWidget&) {
            TCoolGrid& grid = dialog.Grid();
            Press(grid, u"Insert");
            dialogs.ExpectMessage(u"Нет всплывающей подсказки"_s);
            Cell(grid, 0, u"Value").Enter(u"начало конец."_s);
            Press(grid, u"Escape");
            EXPECT_TRUE(dialog.Rows().FieldByName(u"Value"_s).AsString().isEmpty());
            Cell(grid, 0, u"Param").Enter(u"Итоги"_s);
            EXPECT_FALSE(dialog.Rows().IsEditing()) << "a typed hint is kept at once";
            Cell(grid, 0, u"Value").Enter(u"начало\\nконец."_s);
            PostRecord(grid);
            EXPECT_EQ(dialog.Rows().FieldByName(u"Value"_s).AsString(), u"начало\r\nконец."_s);
            EXPECT_EQ(Cell(grid, 0, u"Value").Text(), u"начало\\nконец."_s);
            dialogs.Answer(answer, u"Сохранить изменения?"_s);
            dialog.close();
            EXPECT_EQ(dialog.isVisible(), answer == Button::Cancel);
            if (answer == Button::Cancel)
                Trigger(dialog, u"btCancel");
        });
        EXPECT_FALSE(dialog.Execute(buttons, false));
        EXPECT_EQ(buttons->Count(), 0);
    }
    dialogs.Handle([&](QWidget&) {
        Press(dialog.Grid(), u"Insert");
        Cell(dialog.Grid(), 0, u"Param").Enter(u"Итоги"_s);
        dialogs.Answer(Button::Yes, u"Сохранить изменения?"_s);
        dialog.close();
    });
    EXPECT_TRUE(dialog.Execute(buttons, false)) << "Yes keeps them";
    EXPECT_EQ(Hint(buttons, 0), u"Итоги"_s);
}

TEST_F(TemplateScriptsTest, ABrokenButtonScriptFromTheLocalEditorFailsTheNextCheck) {
    OpenSample();
    EXPECT_TRUE(window->Templates().GetButtons()->Count() == 0);
    dialogs.Handle([&](QWidget& dialog) {
        auto& buttons = dynamic_cast<TProcsButtonsDlg&>(dialog);
        Press(buttons.Grid(), u"Insert");
        Cell(buttons.Grid(), 0, u"Param").Enter(u"Пересчитать"_s);
        // Shift skips the registry: the column control's own script editor opens.
        dialogs.Handle([](QWidget& editor) {
            QWidget* text = QApplication::focusWidget();
            ASSERT_TRUE(text && editor.isAncestorOf(text));
            Retype(*text, u"начало\n  Нечто := 1\nконец."_s);
            Trigger(editor, u"tbOk");
        });
        Cell(buttons.Grid(), 0, u"Value").ClickEllipsis(Qt::ShiftModifier);
        EXPECT_TRUE(buttons.Rows().FieldByName(u"Value"_s).AsString().contains(u"Нечто"_s));
        Trigger(buttons, u"btOk");
    });
    Trigger(*window, u"tbButtons");
    EXPECT_TRUE(window->Modified());
    ASSERT_EQ(window->Templates().GetButtons()->Count(), 1);

    dialogs.Answer(Button::Ok, u"Ошибки в скриптах кнопок отчета"_s);
    CheckTemplate();
    EXPECT_FALSE(window->NoErrors);
    EXPECT_FALSE(window->ButtonsChanged) << "the check clears the mark";

    const QString report =
        window->Commands().GetButtonsDlg().CheckScripts(window->Templates().GetButtons());
    EXPECT_TRUE(report.startsWith(u"кнопка \"Пересчитать\":"_s)) << report.toStdString();
    EXPECT_TRUE(report.endsWith(u"<br>"_s));
    EXPECT_EQ(window->Commands().GetButtonsDlg().CheckScripts(
                  Buttons({MakeButton(0, u"Печать"_s, u"начало\r\nконец."_s)})),
              QString());

    // The buttons stay with the template.
    window->Files().Save(false);
    window->Files().OpenFiles(window->FileName(), false);
    Settle();
    ASSERT_EQ(window->Templates().GetButtons()->Count(), 1);
    EXPECT_EQ(Hint(window->Templates().GetButtons(), 0), u"Пересчитать"_s);
}

TEST_F(TemplateScriptsTest, EventsKeepTheLaterOfTwoNamesAndTheirCheckReportsTheFaulty) {
    OpenSample();
    const Ref events = window->Templates().Templates()->Events();
    events->Clear();
    events->SetValue(u"ПриОткрытии"_s, u"начало конец."_s);
    dialogs.Handle([&](QWidget& dialog) {
        auto& rows = dynamic_cast<TEventsProcsDlg&>(dialog);
        TCoolGrid& grid = rows.Grid();
        EXPECT_EQ(ColumnTexts(grid, u"Param"), QStringList{u"ПриОткрытии"_s});
        // Down from the last row adds one below it.
        Cell(grid, 0, u"Value").Select();
        Press(grid, u"Down");
        dialogs.ExpectMessage(u"Нет имени обработчика"_s);
        Cell(grid, 1, u"Value").ClickEllipsis();
        Cell(grid, 1, u"Param").Enter(u"ПриОткрытии"_s);
        Cell(grid, 1, u"Value").Enter(u"начало\\n  Нечто := 1\\nконец."_s);
        PostRecord(grid);
        Trigger(rows, u"btOk");
    });
    Trigger(*window, u"tbEvents");
    ASSERT_EQ(events->Count(), 1);
    EXPECT_EQ(events->Value(u"ПриОткрытии"_s).ToString(), BrokenScript) << "the later row wins";
    EXPECT_TRUE(window->EventsChanged);
    EXPECT_TRUE(window->Modified());

    dialogs.Answer(Button::Ok, u"Ошибки в скриптах общих событий"_s);
    CheckTemplate();
    EXPECT_FALSE(window->NoErrors);
    const QString report = window->Commands().GetEventsDlg().CheckScripts(events);
    EXPECT_TRUE(report.startsWith(u"событие \"ПриОткрытии\":"_s)) << report.toStdString();

    // A row whose name was cleared after its script still goes back, under the empty name.
    dialogs.Handle([&](QWidget& dialog) {
        auto& rows = dynamic_cast<TEventsProcsDlg&>(dialog);
        Cell(rows.Grid(), 0, u"Param").Enter(QString());
        Trigger(rows, u"btOk");
    });
    Trigger(*window, u"tbEvents");
    ASSERT_EQ(events->Count(), 1);
    EXPECT_EQ(events->NameAt(0), QString());

    // Closing in any other way than "OK" drops the edits without a question.
    dialogs.Handle([&](QWidget& dialog) {
        auto& rows = dynamic_cast<TEventsProcsDlg&>(dialog);
        Cell(rows.Grid(), 0, u"Param").Enter(u"ПередРасчетом"_s);
        rows.close();
    });
    Trigger(*window, u"tbEvents");
    EXPECT_EQ(events->NameAt(0), QString());
}

TEST_F(TemplateScriptsTest, ADerivedTemplateNamesItsParentAlsoAfterReopening) {
    const QString parent = TempPath(u"родитель.sts"_s);
    QFile::remove(parent);
    QFile::copy(SourcePath(u"samples/budget.sts"_s), parent);
    dialogs.ChooseFiles({parent});
    Trigger(*window, u"tbNewDerived");
    Settle();
    EXPECT_EQ(window->PageWindows().size(), 2);
    EXPECT_TRUE(window->FileName().isEmpty());
    dialogs.ExpectMessage(parent);
    Trigger(*window, u"miShowParentTemplates");

    const QString heir = TempPath(u"наследник.sts"_s);
    QFile::remove(heir);
    dialogs.ChooseFile(heir);
    Trigger(*window, u"miSave");
    ASSERT_TRUE(QFileInfo::exists(heir));
    window->CloseAll();
    window->Files().OpenFiles(heir, false);
    Settle();
    EXPECT_EQ(window->PageWindows().size(), 2);
    dialogs.ExpectMessage(parent);
    Trigger(*window, u"miShowParentTemplates");
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

QStringList ColumnNames(const Ref<ITableInfoX>& table) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    return names;
}

TEST_F(TemplateScriptsTest, APageMadeFromColumnSettingsStartsWithTheirColumns) {
    window->Files().OpenFiles(SourcePath(u"samples/main.clm"_s), false);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 1);
    const QStringList names = ColumnNames(window->Templates()[0]->Table());
    EXPECT_TRUE(names.contains(u"Подразделение"_s) && names.contains(u"Сумма"_s))
        << names.join(u", "_s).toStdString();
    auto& page = dynamic_cast<templates::TCustomPageEditor&>(*window->ActiveEditor());
    EXPECT_EQ(page.Stub().ColumnCount(), names.size()) << "the matrix has a column for each";

    const QString file = TempPath(u"из настроек.sts"_s);
    QFile::remove(file);
    dialogs.ChooseFile(file);
    window->Files().Save(false);
    window->CloseAll();
    window->Files().OpenFiles(file, false);
    Settle();
    EXPECT_EQ(ColumnNames(window->Templates()[0]->Table()), names);
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(TemplateScriptsTest, TheTemplateCommandsStandAfterTheirOwnSeparator) {
    QToolBar* bar = window->MainToolBar();
    const QList<QAction*> actions = bar->actions();
    const auto at = [&](QStringView name) { return actions.indexOf(window->Action(name)); };
    ASSERT_GT(at(u"tbButtons"), 0);
    QAction* separator = actions[at(u"tbButtons") - 1];
    ASSERT_TRUE(separator->isSeparator());
    EXPECT_EQ(at(u"tbEvents"), at(u"tbButtons") + 1);
    EXPECT_EQ(at(u"tbJoinTemplates"), at(u"miSaveAs") - 1) << "joining stands by opening";
    for (QStringView name : {u"tbButtons", u"tbEvents"})
        window->Action(name)->setVisible(false);
    EXPECT_TRUE(separator->isVisible()) << "the page order is still there";
    window->Action(u"tbSortPages")->setVisible(false);
    EXPECT_FALSE(separator->isVisible());
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

/// A host program's document: the sample as text.
class TTextModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    explicit TTextModule(bool readOnly) : m_readOnly(readOnly) {
        const Ref list = templates::CreateTemplates();
        list->LoadFromFile(SourcePath(u"samples/budget.sts"_s));
        m_text = list->Text();
    }
    QString Text() override { return m_text; }
    void SetText(const QString& value) override { m_text = value; }
    QString Caption() override { return u"Документ хоста"_s; }
    void SetCaption(const QString&) override {}
    bool ReadOnly() override { return m_readOnly; }
    void SetReadOnly(bool value) override { m_readOnly = value; }

private:
    QString m_text;
    bool m_readOnly;
};

TEST_F(TemplateScriptsTest, AReadOnlyDocumentKeepsItsPagesButtonsAndMacrosAsTheyAre) {
    for (const bool readOnly : {true, false}) {
        ASSERT_TRUE(window->Files().AttachDocument(MakeRef<TTextModule>(readOnly)));
        Settle();
        for (QStringView name : {u"tbJoinTemplates", u"tbSortPages", u"miOpen"})
            EXPECT_EQ(window->Action(name)->isEnabled(), !readOnly)
                << name.toString().toStdString();
        EXPECT_EQ(Find<QToolBar>(*window, u"tbCustom").isEnabled(), !readOnly);
        EXPECT_EQ(window->Commands().GetButtonsDlg().Grid().ReadOnly(), readOnly);
        EXPECT_EQ(window->Commands().GetEventsDlg().Grid().ReadOnly(), readOnly);
        window->Files().AttachDocument(nullptr);
    }
}

} // namespace
} // namespace tessara::fixededit
