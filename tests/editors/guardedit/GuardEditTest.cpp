#include "editors/guardedit/ControlMainForm.h"
#include "editors/guardedit/ControlTmpEditor.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "support/grid/GridDriver.h"
#include "templates/RecentFiles.h"
#include "templates/WarningSwitches.h"

#include "templates/Macros.h"
#include "templates/StubMatrix.h"
#include "templates/TemplateFiles.h"
#include "templates/model/TemplateList.h"
#include <QToolBar>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>

namespace tessara::guardedit {
namespace {

using namespace tessara::test;
using templates::TCustomPageEditor;

QString WriteClm(const QString& name) {
    return WriteTempFile(name, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                               "<Template><Fields/></Template>\r\n");
}

class GuardEditTest : public WindowTest {
protected:
    GuardEditTest() {
        window = std::make_unique<TControlMainForm>();
        Activate(*window);
    }
    ~GuardEditTest() override {
        dialogs.CancelAll();
        if (window)
            window->SetModified(false);
        window.reset();
    }

    TControlTmpEditor& Page() { return dynamic_cast<TControlTmpEditor&>(*window->ActiveEditor()); }
    TProperty& Option(const QString& tab) { return Page().Options().PropByTab(tab); }

    /// A new page from a clm file, with the extended control level and a filter set as a user
    /// sets them.
    void NewEditedPage() {
        window->Files().OpenFiles(WriteClm(u"base.clm"_s), false);
        EditOptions();
    }

    void EditOptions() {
        Settle();
        if (!window->Action(u"tbParams")->isChecked())
            Trigger(*window, u"tbParams");
        Settle();
        Row(Page().Options(), u"ControlLevel").ClickCheck();
        Row(Page().Options(), u"CheckID").ClickCheck();
        Row(Page().Options(), u"ControlFilter").Enter(u"Код > 0");
    }

    void Reopen(const QString& path) {
        window->SetModified(false);
        window.reset();
        window = std::make_unique<TControlMainForm>();
        Activate(*window);
        window->Files().OpenFiles(path, false);
        Settle();
    }

    std::unique_ptr<TControlMainForm> window;
};

TEST_F(GuardEditTest, AClmFileAddsANamedPageAndEnablesTheTemplateCommands) {
    EXPECT_FALSE(window->Action(u"miSave")->isEnabled());
    EXPECT_FALSE(window->Action(u"tbPreview")->isEnabled());
    const QString clm = WriteClm(u"base.clm"_s);
    window->Files().OpenFiles(clm, false);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 1);
    EXPECT_EQ(Page().Page()->PageName, u"Шаблон_1");
    EXPECT_EQ(Page().Page()->FileName, u"base.clm");
    EXPECT_TRUE(Page().Page()->StdRound && Page().Page()->DropZero);
    EXPECT_TRUE(window->Action(u"miSave")->isEnabled());
    EXPECT_TRUE(window->Action(u"tbPreview")->isEnabled());
    EXPECT_TRUE(window->FileName().isEmpty()) << "a clm page does not name the template";
    EXPECT_EQ(window->RecentFiles().Files().value(0), clm);
    EXPECT_FALSE(window->Modified());
    Trigger(*window, u"tbAddNewPage");
    EXPECT_EQ(Page().Page()->PageName, u"Шаблон_2");
    EXPECT_EQ(window->RecentFiles().Files().size(), 1);
}

TEST_F(GuardEditTest, SavedTemplateComesBackWithItsOptionsAndHeadsTheRecentList) {
    NewEditedPage();
    EXPECT_TRUE(window->Modified());
    const QString path = TempPath(u"a.xlm"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"miSave");
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->FileName(), path);
    ASSERT_TRUE(FileExists(path));

    Reopen(path);
    ASSERT_EQ(window->PageWindows().size(), 1);
    const TControlTemplate& page = Page().ControlPage();
    EXPECT_TRUE(page.ControlLevel);
    EXPECT_TRUE(page.CheckID) << "the tick of the ID check is stored too";
    EXPECT_EQ(page.ControlFilter, u"Код > 0");
    EXPECT_TRUE(Option(u"ControlLevel"_s).Checked());
    EXPECT_EQ(Option(u"ControlLevel"_s).Value(), u"Расширенный");
    EXPECT_EQ(Option(u"PreControlFormFilter"_s).Value(), u"Все записи");
    EXPECT_EQ(window->RecentFiles().Files().value(0), path);
    EXPECT_FALSE(window->Modified()) << "loading the pages leaves the template unmodified";
}

TEST_F(GuardEditTest, EveryWayOutOfAModifiedTemplateSavesKeepsOrDropsOnNo) {
    NewEditedPage();
    const QString other = WriteClm(u"other.clm"_s);
    const QString path = TempPath(u"b.xlm"_s);

    dialogs.Answer(Button::Cancel, u"Сохранить изменения в шаблоне?"_s);
    EXPECT_FALSE(window->close());
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    EXPECT_FALSE(window->close()) << "a cancelled save dialog keeps the window";
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    Trigger(*window, u"miExit");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->PageWindows().size(), 1) << "Exit asks before the pages close";
    EXPECT_TRUE(window->Modified());
    EXPECT_EQ(Page().ControlPage().ControlFilter, u"Код > 0");

    {
        TFullDisk full(0);
        dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).ChooseFile(path);
        dialogs.ExpectMessage({});
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(window->Modified()) << "a failed write keeps the edits on screen";
    EXPECT_EQ(window->PageWindows().size(), 1);

    dialogs.Answer(Button::Cancel, u"Сохранить изменения"_s);
    window->Files().OpenFiles(path, false);
    EXPECT_EQ(window->PageWindows().size(), 1);

    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.IsDone());
    (void)other;
}

TEST_F(GuardEditTest, YesToTheQuestionOfOpeningSavesAndOpensOnlyWhenSaved) {
    NewEditedPage();
    const QString path = TempPath(u"c.xlm"_s);
    window->SveDlg.fileName = path;
    const QString next = WriteClm(u"next.xlm"_s);
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    window->Files().OpenFiles(next, false);
    EXPECT_TRUE(window->Modified());
    EXPECT_EQ(window->PageWindows().size(), 1);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(GuardEditTest, ADamagedTemplateGivesAnErrorAndLeavesNoFileToOverwrite) {
    const QString bad = WriteTempFile(u"bad.xlm"_s, "<ReportTemplate Format=\"Other\"/>");
    EXPECT_FALSE(ErrorOf([&] { window->Files().OpenFiles(bad, false); }).isEmpty());
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), u"Редактор шаблонов");
    Trigger(*window, u"tbAddNewPage");
    ASSERT_EQ(window->PageWindows().size(), 1);
    dialogs.CancelFileDialog();
    Trigger(*window, u"miSave");
    EXPECT_TRUE(dialogs.IsDone()) << "saving asks for a name instead of writing over bad.xlm";
    EXPECT_EQ(ReadFile(bad), QByteArray("<ReportTemplate Format=\"Other\"/>"));
}

TEST_F(GuardEditTest, DeletingAPageAsksAndClosingTheTemplateDoesNot) {
    Trigger(*window, u"tbAddNewPage");
    Trigger(*window, u"tbAddNewPage");
    ASSERT_EQ(window->PageWindows().size(), 2);
    dialogs.Answer(Button::No, u"Удалить страницу из шаблона?"_s);
    window->MdiArea().activeSubWindow()->close();
    EXPECT_EQ(window->PageWindows().size(), 2);
    dialogs.Answer(Button::Yes, u"Удалить страницу из шаблона?"_s);
    window->MdiArea().activeSubWindow()->close();
    Settle();
    EXPECT_EQ(window->PageWindows().size(), 1);
    EXPECT_EQ(window->Templates().Count(), 1);
    EXPECT_TRUE(window->Modified());
    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(GuardEditTest, TheCheckNamesThePlacesWithErrorsAndSavingAsksAboutThem) {
    Trigger(*window, u"tbAddNewPage");
    Page().Page()->SetScript(u"Значение := ;"_s);
    Page().Page()->SetResultScript(u"((("_s);
    dialogs.Answer(Button::Ok, u"в общем скрипте,общем скрипте результата присутствуют ошибки"_s);
    window->Action(u"tbCheck")->trigger(); // the column control has a button of that name too
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->NoErrors);
    EXPECT_THAT(window->ErrorReport, HasText(u"Шаблон_1:"_s));

    Page().SetModified(true);
    dialogs.ChooseFile(TempPath(u"errors.xlm"_s)).Answer(Button::No, u"Сохранить шаблон?"_s);
    Trigger(*window, u"miSave");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(FileExists(TempPath(u"errors.xlm"_s)))
        << "No to the errors keeps the file unwritten";
    EXPECT_TRUE(window->Modified());

    Page().Page()->SetScript({});
    Page().Page()->SetResultScript({});
    window->Action(u"tbCheck")->trigger();
    EXPECT_TRUE(window->NoErrors) << "a clean template shows nothing";
    EXPECT_TRUE(window->ErrorReport.isEmpty());
}

TEST_F(GuardEditTest, OfTheTemplateCommandsOnlyTheMacroBarIsOffered) {
    const QString list = templates::MacroListFileName();
    QFile::remove(list);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/macros/FixedEdit.xml"_s), list));
    const auto removeList = qScopeGuard([&] { QFile::remove(list); });
    window = std::make_unique<TControlMainForm>();
    Activate(*window);
    for (QStringView hidden : {u"tbJoinTemplates", u"tbSortPages"}) {
        ASSERT_TRUE(window->Action(hidden)) << hidden.toString().toStdString();
        EXPECT_FALSE(window->Action(hidden)->isVisible()) << hidden.toString().toStdString();
    }
    for (QStringView menu : {u"miMacro", u"miWindow"})
        EXPECT_FALSE(Find<QMenu>(*window, menu).menuAction()->isVisible())
            << menu.toString().toStdString();
    const auto& macros = Find<QToolBar>(*window, u"tbCustom");
    EXPECT_TRUE(macros.isVisible());
    ASSERT_EQ(macros.actions().size(), 1);
    EXPECT_EQ(macros.actions()[0]->toolTip(), u"Дать страницам имена по порядку");
}

TEST_F(GuardEditTest, EveryOptionNameShowsInFull) {
    Trigger(*window, u"tbAddNewPage");
    Trigger(*window, u"tbParams");
    Settle();
    TObjectInspector& options = Page().Options();
    ASSERT_TRUE(options.isVisible());
    EXPECT_GE(options.SplitPosition(), options.NamesWidth());
    EXPECT_GT(options.NamesWidth(),
              options.fontMetrics().horizontalAdvance(
                  u"Фильтр исходного множества перед удалением пересечений"_s));
    EXPECT_GE(options.viewport()->width() - options.SplitPosition(), 150) << "room for values";
}

TEST_F(GuardEditTest, BesideTheOptionsTheColumnListKeepsItsNames) {
    window->resize(1100, 700);
    window->Files().OpenFiles(SourcePath(u"samples/base.clm"_s), false);
    Trigger(*window, u"tbParams");
    Settle();
    const auto* columns = Page().findChild<TCoolGrid*>(u"CGFields"_s);
    ASSERT_TRUE(columns);
    EXPECT_GE(columns->width(), columns->fontMetrics().averageCharWidth() * 20);
}

TEST_F(GuardEditTest, TabGoesFromTheOptionsOverTheColumnsToTheStubMatrix) {
    window->Files().OpenFiles(SourcePath(u"samples/control.xlm"_s), false);
    Trigger(*window, u"tbParams");
    Settle();
    const QWidget& columns = Find<QWidget>(Page(), u"ColumnHost");
    const QWidget& stub = Page().StubGrid();
    QStringList order;
    QWidget* widget = &Page().Options();
    for (int i = 0; i < 500 && order.size() < 3; ++i, widget = widget->nextInFocusChain()) {
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        const QString part = widget == &Page().Options()                    ? u"options"_s
                             : columns.isAncestorOf(widget)                 ? u"columns"_s
                             : widget == &stub || stub.isAncestorOf(widget) ? u"stub"_s
                                                                            : QString();
        if (!part.isEmpty() && !order.contains(part))
            order.append(part);
    }
    EXPECT_EQ(order, (QStringList{u"options"_s, u"columns"_s, u"stub"_s}));
}

TEST_F(GuardEditTest, StubGridShowsIntegerColumnsAsTheirDigits) {
    Trigger(*window, u"tbAddNewPage");
    const Ref table = Page().Page()->Table();
    const struct {
        int valueType;
        int highDigit;
        QString shown;
    } cases[] = {{ColumnValueType::Integer, 4, u"0000"_s},
                 {ColumnValueType::Integer, 0, u" "_s},
                 {ColumnValueType::String, 3, u""_s}};
    for (const auto& test : cases) {
        const Ref column = table->Add();
        column->SetValueType(test.valueType);
        column->SetHighDigit(test.highDigit);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Page().StubCellGetText(i), cases[i].shown) << i;
}

TEST_F(GuardEditTest, TheMatrixBarHidesItsEditingButtonsAndTheCopyPastesByColumnName) {
    Trigger(*window, u"tbAddNewPage");
    QStringList names;
    QStringList shown;
    for (const QAction* action : Page().Stub().ToolBar().actions()) {
        const QString name = action->objectName().isEmpty() ? u"tbRotate"_s : action->objectName();
        names << name;
        if (action->isVisible())
            shown << name;
    }
    EXPECT_EQ(names, QStringList({u"tbConstruct"_s, u"tbPaste"_s, u"tbCopy"_s, u"tbAdd"_s,
                                  u"tbDelete"_s, u"tbUp"_s, u"tbDown"_s, u"tbEditInExcel"_s,
                                  u"tbEditView"_s, u"tbDeleteExcelView"_s, u"tbRotate"_s}));
    EXPECT_EQ(shown, QStringList({u"tbConstruct"_s, u"tbRotate"_s}));

    auto addColumns = [this](const QStringList& columnNames) {
        for (const QString& name : columnNames)
            Page().Page()->Table()->Add()->SetName(name);
        // The column control hands its own columns back to the page on every update.
        Page().ColumnControl()->SetZorTemplate(Page().Page()->Page());
    };
    addColumns({u"Код"_s, u"Сумма"_s});
    Page().Stub().tbAddClick();
    Page().Stub().tbAddClick();
    for (int row = 0; row < 3; ++row) {
        Page().SetStubValue(row, 0, row + 1);
        Page().SetStubValue(row, 1, u"сумма %1"_s.arg(row));
    }
    Page().tbCopyClick();

    Trigger(*window, u"tbAddNewPage");
    addColumns({u"Сумма"_s, u"Прочее"_s});
    Page().SetStubValue(0, 1, u"своё"_s);
    dialogs.Answer(Button::Yes, u"Вставить значения из буфера?"_s);
    Page().tbPasteClick();
    ASSERT_EQ(Page().Page()->TableRowCount, 3) << "a longer copy adds rows first";
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Page().GetStubValue(row, 0).ToString(), u"сумма %1"_s.arg(row)) << row;
    EXPECT_EQ(Page().GetStubValue(0, 1).ToString(), u"своё"_s) << "a column the copy lacks stays";
    EXPECT_TRUE(Page().Modified());
}

TEST_F(GuardEditTest, GroupingBeyondTheFourthEntryIsStoredAsMinusOne) {
    Trigger(*window, u"tbAddNewPage");
    TProperty& grouping = Option(u"GroupControlDataSet"_s);
    grouping.ChooseListItem(grouping.PickList(), 4);
    EXPECT_EQ(Page().ControlPage().GroupControlDataSet, -1);
    EXPECT_EQ(grouping.Value(), u"Отключить стандартный контроль (без группировки)");
    TProperty& filter = Option(u"ControlFilter"_s);
    filter.EnterValue(u"А"_s);
    filter.ChooseListItem(filter.PickList(), 0);
    EXPECT_EQ(filter.Value(), u"");
}

TEST_F(GuardEditTest, WindowStateKeepsRecentFilesWarningsAndTheToolBar) {
    const QString clm = WriteClm(u"kept.clm"_s);
    window->Files().OpenFiles(clm, false);
    window->Warnings().Switch(wrnxAutoHide)->setChecked(false);
    Trigger(*window, u"miShowToolBar");
    window->SetModified(false);
    window->close();
    window = std::make_unique<TControlMainForm>();
    Activate(*window);
    EXPECT_EQ(window->RecentFiles().Files(), QStringList{clm});
    EXPECT_FALSE(window->WarningEnabled(wrnxAutoHide));
    EXPECT_TRUE(window->WarningEnabled(wrnxClmNotFound));
    EXPECT_FALSE(window->MainToolBar()->isVisible());
    EXPECT_FALSE(window->Action(u"miShowToolBar")->isChecked());
}

TEST_F(GuardEditTest, ADerivedTemplateHasNoNameAndNamesItsParents) {
    dialogs.ExpectMessage(u"Это самостоятельный шаблон"_s);
    Trigger(*window, u"tbAddNewPage");
    Trigger(*window, u"miShowParentTemplates");
    window->SetModified(false);
    const QString parent = SourcePath(u"samples/control.xlm"_s);
    dialogs.ChooseFile(parent);
    Trigger(*window, u"tbNewDerived");
    ASSERT_EQ(window->PageWindows().size(), 1);
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_TRUE(Page().Page()->Page()->BaseTemplate());
    EXPECT_TRUE(window->RecentFiles().Files().isEmpty());
    dialogs.Answer(Button::Ok, u"control.xlm"_s);
    Trigger(*window, u"miShowParentTemplates");
    EXPECT_THAT(dialogs.Messages().last(), HasText(u"Родительские шаблоны : "_s));
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(GuardEditTest, OpenFileItselfSavesOnYesAndLeavesTheTemplateOpen) {
    NewEditedPage();
    const QString path = TempPath(u"d.xlm"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"miSave");
    Row(Page().Options(), u"DelFilter").Enter(u"Сумма > 0");
    ASSERT_TRUE(window->Modified());
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s);
    window->OpenFile(SourcePath(u"samples/control.xlm"_s), false);
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->FileName(), path);
    EXPECT_EQ(Page().ControlPage().DeleteFilter, u"Сумма > 0");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(GuardEditTest, ARecentFileOpensAfterOneQuestionAndOneThatFailedIsNotListed) {
    const QString path = TempPath(u"e.xlm"_s);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/control.xlm"_s), path));
    window->Files().OpenFiles(path, false);
    EditOptions();
    ASSERT_TRUE(window->Modified());
    QAction* recent = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == path)
            recent = action;
    ASSERT_TRUE(recent);
    dialogs.Answer(Button::No, u"Сохранить изменения в шаблоне?"_s);
    recent->trigger();
    EXPECT_TRUE(dialogs.IsDone()) << "asked once";
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->FileName(), path);

    const QString bad = WriteTempFile(u"bad.xlm"_s, "<ReportTemplate Format=\"Other\"/>");
    EXPECT_FALSE(ErrorOf([&] { window->Files().OpenFiles(bad, false); }).isEmpty());
    EXPECT_EQ(window->RecentFiles().Files(), QStringList{path});
}

TEST_F(GuardEditTest, OpenAndSaveAsStartInTheTemplatesFolder) {
    QString shown;
    dialogs.NoteFolder(shown);
    Trigger(*window, u"miOpen");
    EXPECT_EQ(shown, QDir::homePath()) << "not the process's folder";
    ForceDirectories(TempPath(u"шаблоны/"_s));
    const QString path = TempPath(u"шаблоны/f.xlm"_s);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/control.xlm"_s), path));
    window->Files().OpenFiles(path, false);
    for (QStringView command : {u"miOpen", u"miSaveAs"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(path).absolutePath()) << command.toString().toStdString();
    }
}

TEST_F(GuardEditTest, CtrlTabBringsThePageBehindToTheFront) {
    Trigger(*window, u"tbAddNewPage");
    TCustomPageEditor* first = window->ActiveEditor();
    Trigger(*window, u"tbAddNewPage");
    ASSERT_NE(window->ActiveEditor(), first);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(window->ActiveEditor(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(window->ActiveEditor(), &release);
    Settle();
    EXPECT_EQ(window->ActiveEditor(), first);
}

/// A host program's document.
class TTextModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    TTextModule(QString text, bool readOnly) : m_text(std::move(text)), m_readOnly(readOnly) {}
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

QString SampleText() {
    const Ref templates = templates::CreateTemplates();
    templates->Add()->Settings()->SetValue(u"PageName"_s, u"Хост"_s);
    return templates->Text();
}

TEST_F(GuardEditTest, AnAttachedDocumentGetsItsTextBackOnSaving) {
    const Ref module = MakeRef<TTextModule>(SampleText(), false);
    ASSERT_TRUE(window->Files().AttachDocument(module));
    EXPECT_EQ(window->FileName(), u"Документ хоста");
    ASSERT_EQ(window->PageWindows().size(), 1);
    EditOptions();
    EXPECT_TRUE(window->Modified());
    Trigger(*window, u"miSave");
    EXPECT_FALSE(window->Modified());
    const Ref copy = templates::CreateTemplates();
    copy->SetText(module->Text());
    EXPECT_EQ(copy->Item(0)->TableInfo()->Property(u"ControlLevel"_s), Variant(true));
    EXPECT_FALSE(window->Action(u"tbAddNewPage")->isVisible());
}

TEST_F(GuardEditTest, AReadOnlyDocumentCannotBeChangedOrItsPagesClosed) {
    const QString text = SampleText();
    const Ref module = MakeRef<TTextModule>(text, true);
    window->Files().AttachDocument(module);
    Page().SetModified(true);
    EXPECT_FALSE(window->Modified());
    EXPECT_FALSE(window->Action(u"miSave")->isEnabled());
    EXPECT_FALSE(window->Action(u"miSaveAs")->isEnabled());
    EXPECT_FALSE(Page().Options().isEnabled());
    window->MdiArea().activeSubWindow()->close();
    EXPECT_EQ(window->PageWindows().size(), 1);
    EXPECT_EQ(*window->Files().GetTemplateText(), window->Templates().Templates()->Text());
}

TEST_F(GuardEditTest, PreviewShowsThePageTableInAWindow) {
    window->Files().OpenFiles(SourcePath(u"samples/control.xlm"_s), false);
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Предварительный просмотр");
        EXPECT_EQ(Find<TCoolGrid>(dialog, u"cgPreview").Columns().Count(), 4);
        Press(dialog, u"Escape");
    });
    Trigger(*window, u"tbPreview");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(GuardEditTest, CaptionFieldsOpenTheLayoutDialogAndProjectsFillTheirList) {
    Trigger(*window, u"tbAddNewPage");
    Settle();
    EXPECT_TRUE(Option(u"Project"_s).PickList().contains(u"Кестор,Зеп"_s));

    Page().ControlPage().CaptionColumns->Add()->SetName(u"Код"_s);
    window->SetModified(false);
    if (!window->Action(u"tbParams")->isChecked())
        Trigger(*window, u"tbParams");
    Settle();
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Раскладка");
        Cell(Find<TCoolGrid>(dialog, u"CGFields"), 0, u"Name").Enter(u"Номер");
        Trigger(dialog, u"btOk");
    });
    Row(Page().Options(), u"Caption").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Row(Page().Options(), u"Caption").Text(), u"Номер");
    EXPECT_TRUE(window->Modified());
}

TEST_F(GuardEditTest, ASaveWithoutEditsWritesWhatWasRead) {
    for (const QString& sample : {u"control.xlm"_s}) {
        const QString path = TempPath(sample);
        ASSERT_TRUE(QFile::copy(SourcePath(u"samples/"_s + sample), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window->Files().OpenFiles(path, false);
        Settle();
        ASSERT_FALSE(window->Modified()) << sample.toStdString();
        Trigger(*window, u"miSave");
        Settle();
        EXPECT_EQ(SavedDifference(ReadFile(SourcePath(u"samples/"_s + sample)), ReadFile(path)),
                  QString())
            << sample.toStdString();
    }
}

} // namespace
} // namespace tessara::guardedit
