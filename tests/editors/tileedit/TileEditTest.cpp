#include "cells/model/Root.h"
#include "cells/print/Printers.h"
#include "cells/support/CellBuilding.h"
#include "cells/view/CellControl.h"
#include "editors/tileedit/CellAreas.h"
#include "editors/tileedit/CellsCommands.h"
#include "editors/tileedit/CellsPreview.h"
#include "editors/tileedit/CellsTmpEditor.h"
#include "editors/tileedit/PathResolver.h"
#include "editors/tileedit/TabellsLink.h"
#include "platform/api/ReportTemplates.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Peers.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/RunningCopy.h"
#include "support/PdfReading.h"
#include "support/Processes.h"
#include "support/SettingsPanel.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"
#include "templates/RecentFiles.h"
#include "templates/model/CustomTemplate.h"
#include "templates/model/TemplateList.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>

#include <filesystem>
#include <future>

namespace tessara::tileedit {
namespace {

using namespace tessara::test;
using namespace cells;
using namespace cells::test;
using cells::TCell;

/// A form: a title row, and a frame that holds a table row of three column cells and a totals
/// row. The first column cell sums "Сумма".
void MakeForm(TCellDocument& document) {
    const TDocumentUpdate update(&document);
    TRoot& root = document.Root();
    root.SetWidth(300);
    root.SetHeight(60);
    root.SetCellCount(2);
    TCell& frame = *root.ChildAt(1);
    frame.SetOrientation(coVertical);
    frame.SetCellCount(2);
    frame.ChildAt(0)->SetCellCount(3);
    SetText(*root.ChildAt(0), u"Счёт-фактура"_s);
    frame.ChildAt(0)->ChildAt(0)->SetFormula(u"[Сумма]"_s);
    frame.ChildAt(0)->ChildAt(2)->SetTab(u"Сумма"_s);
}

TCell& Frame(TCellDocument& document) {
    return *document.Root().ChildAt(1);
}

class TileEditTest : public WindowTest {
protected:
    TileEditTest() {
        const QString folder = TempPath(u"samples"_s);
        if (!FileExists(folder + u"/main.clm"_s))
            std::filesystem::copy(SourcePath(u"samples"_s).toStdString(), folder.toStdString(),
                                  std::filesystem::copy_options::recursive);
        clm = folder + u"/main.clm"_s;
        TCellDocument form;
        MakeForm(form);
        cll = TempPath(u"form.cll"_s);
        form.SaveToFile(cll);
        NewWindow();
    }
    ~TileEditTest() override {
        dialogs.CancelAll();
        if (window)
            window->SetModified(false);
        window.reset();
    }

    void NewWindow() {
        if (window)
            window->SetModified(false);
        window.reset();
        window = std::make_unique<TCellsTmpEditor>();
        Activate(*window);
    }

    TCellDocument& Document() { return window->Document(); }
    void Select(TCell& cell) { window->CellControl().SetSelectedCell(&cell); }

    /// A template of main.clm with the form's layout, its areas marked.
    void MarkedTemplate() {
        window->Open(clm, false);
        window->Open(cll, false);
        Select(Frame(Document()));
        dialogs.ExpectMessage(u"Задана копируемая область"_s);
        Trigger(*window, u"tbCopyRect");
        Select(*Frame(Document()).ChildAt(0));
        dialogs.ExpectMessage(u"Задана табличная область"_s);
        Trigger(*window, u"tbTable");
        Select(*Frame(Document()).ChildAt(1));
        dialogs.ExpectMessage(u"Задана область вывода итогов"_s);
        Trigger(*window, u"tbResult");
        ASSERT_TRUE(dialogs.IsDone());
    }

    QString clm;
    QString cll;
    std::unique_ptr<TCellsTmpEditor> window;
};

TEST_F(TileEditTest, ATemplateFromColumnsAndALayoutIsSavedUnderANameAndComesBack) {
    EXPECT_FALSE(window->Action(u"tbSave")->isEnabled());
    window->Open(clm, false);
    EXPECT_EQ(window->windowTitle(), u"Редактор шаблонов");
    EXPECT_TRUE(window->FileName().isEmpty());
    const int columns = window->ColumnControl()->ColumnsCount();
    EXPECT_GT(columns, 0);
    EXPECT_EQ(window->Page()->FileName, u"main.clm");
    window->Open(cll, false);
    EXPECT_EQ(window->ColumnControl()->ColumnsCount(), columns) << "the columns stay";
    EXPECT_EQ(Document().Root().CellCount(), 2) << "the layout came in";
    MarkedTemplate();
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    const QString path = TempPath(u"saved/invoice.clx"_s);
    ForceDirectories(ExtractFilePath(path));
    // Ctrl+S, in a Russian layout too.
    dialogs.ChooseFile(path).ExpectMessage(u"Шаблон сохранен"_s);
    Press(*window, u"Ctrl+Ы");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->FileName(), path);
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(window->Page()->FileName, u"main.clm") << "a bare name stays as it is";

    NewWindow();
    window->Open(path, false);
    EXPECT_EQ(window->windowTitle(), path);
    EXPECT_EQ(window->ColumnControl()->ColumnsCount(), columns);
    EXPECT_EQ(Document().FindCell(CopyAreaName), &Frame(Document()));
    EXPECT_EQ(FindAreaCell(Document(), TableRowTab), Frame(Document()).ChildAt(0));
    EXPECT_EQ(FindAreaCell(Document(), TotalsTab), Frame(Document()).ChildAt(1));
    EXPECT_FALSE(window->Modified());

    // A derived template: the same layout and columns, and no name, so Save asks for one.
    NewWindow();
    dialogs.ChooseFile(path);
    Trigger(*window, u"tbNewDerived");
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_EQ(window->ColumnControl()->ColumnsCount(), columns);
    EXPECT_EQ(Document().FindCell(CopyAreaName), &Frame(Document()));
    EXPECT_TRUE(window->ColumnControl()->UseDerive());
    dialogs.CancelFileDialog();
    Trigger(*window, u"tbSave");
    EXPECT_TRUE(dialogs.IsDone());
    // A template of its own again: its columns are no heir's.
    window->SetModified(false);
    window->Open(path, false);
    EXPECT_FALSE(window->ColumnControl()->UseDerive());
}

/// A saved template without what each save stamps anew: the audit trail and the update date.
QString WithoutStamps(const QString& path) {
    static const QRegularExpression stamps(
        uR"re(<Value Name="(AuditInformation|UpdateDate)"[^>]*/>)re"_s);
    return FromWin1251(ReadFile(path)).replace(stamps, {});
}

TEST_F(TileEditTest, TheSampleSavedUnchangedIsWhatWasReadAndThePagesNoteStays) {
    const QString sample = TempPath(u"samples/invoice.clx"_s);
    const QString read = WithoutStamps(sample);
    window->Open(sample, false);
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(WithoutStamps(sample), read);

    // The page's information text is the column control's to show and edit, and is saved.
    const QString noted = TempPath(u"samples/noted.clx"_s);
    SaveFile(noted, ToWin1251(FromWin1251(ReadFile(sample))
                                  .replace(uR"(<Value Name="Info"/>)"_s,
                                           uR"(<Value Name="Info" Data="Заметка автора"/>)"_s)));
    NewWindow();
    window->Open(noted, false);
    EXPECT_EQ(window->ColumnControl()->Information(), u"Заметка автора");
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(
        FromWin1251(ReadFile(noted)).contains(uR"(<Value Name="Info" Data="Заметка автора"/>)"_s));
    NewWindow();
    window->Open(noted, false);
    EXPECT_EQ(window->ColumnControl()->Information(), u"Заметка автора");
    // Another template does not inherit it.
    window->Open(sample, false);
    EXPECT_EQ(window->ColumnControl()->Information(), u"");
}

TEST_F(TileEditTest, TheColumnsCellIsSelectedAndNamedInTheStatusBar) {
    MarkedTemplate();
    const Ref table = window->Page()->Table();
    int sum = -1;
    for (int i = 0; i < table->Count(); ++i) {
        if (table->Item(i)->Name() == u"Сумма")
            sum = i;
    }
    ASSERT_GE(sum, 0);
    window->Commands().OnChangeCol(sum);
    EXPECT_EQ(&Document().Selection().Current(), Frame(Document()).ChildAt(0)->ChildAt(2));
    EXPECT_EQ(window->CellNote(), u"(Без имени), Сумма  ");
    window->Commands().OnChangeCol(sum == 0 ? 1 : 0);
    EXPECT_EQ(window->CellNote(), u"Ячейка не задана    ");

    // What the user types into the form marks the template.
    window->SetModified(false);
    window->CellControl().setFocus();
    Press(window->CellControl(), u"5, Tab");
    EXPECT_EQ(GetText(*Frame(Document()).ChildAt(0)->ChildAt(2)), u"5");
    EXPECT_TRUE(window->Modified());
}

TEST_F(TileEditTest, ReplacingANameChangesFormulasAndTheColumnCellsBookmark) {
    MarkedTemplate();
    window->SetModified(false);
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_FALSE(Find<QWidget>(dialog, u"btReplaceAll").isEnabled());
        Find<QLineEdit>(dialog, u"edFind").setText(u"сумма"_s);
        Find<QLineEdit>(dialog, u"edReplace").setText(u"Итого"_s);
        Trigger(dialog, u"btFindNext");
    });
    Trigger(*window, u"tbReplace");
    TCell& row = *Frame(Document()).ChildAt(0);
    EXPECT_EQ(row.ChildAt(0)->Formula(), u"[Итого]");
    EXPECT_EQ(row.ChildAt(2)->Tab(), u"Итого");
    EXPECT_TRUE(window->Modified());
}

TEST_F(TileEditTest, EveryWayOutOfAModifiedTemplateAsksAndACancelledSaveKeepsIt) {
    MarkedTemplate();
    dialogs.Answer(Button::Cancel, u"Сохранить изменения в шаблоне?"_s);
    EXPECT_FALSE(window->close());
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    EXPECT_FALSE(window->close()) << "nothing was written, so the window stays";
    EXPECT_TRUE(window->Modified());

    // Opening another file asks the same question.
    dialogs.ChooseFile(clm).Answer(Button::Cancel, u"Сохранить изменения"_s);
    Trigger(*window, u"tbOpen");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_NE(Document().FindCell(CopyAreaName), nullptr) << "Cancel keeps the template";
    dialogs.ChooseFile(clm).Answer(Button::Yes, u"Сохранить изменения"_s).CancelFileDialog();
    Trigger(*window, u"tbOpen");
    EXPECT_NE(Document().FindCell(CopyAreaName), nullptr) << "an unwritten save keeps it too";
    EXPECT_TRUE(window->Modified());
    dialogs.ChooseFile(clm).Answer(Button::No, u"Сохранить изменения"_s);
    Trigger(*window, u"tbOpen");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->Modified());
}

TEST_F(TileEditTest, BadInputGivesAnErrorAndLeavesAUsableWindow) {
    window->Open(clm, false);
    dialogs.ExpectMessage(u"Неверно задана ячейка"_s);
    Trigger(*window, u"tbTable");
    EXPECT_TRUE(dialogs.IsDone()) << "an empty layout has no cell to mark";

    const QString damaged = WriteTempFile(u"damaged.clx"_s, "<?xml version=\"1.0\"?><Templates");
    EXPECT_THROW(window->Open(damaged, false), Exception);
    EXPECT_FALSE(window->Action(u"tbSave")->isEnabled());
    EXPECT_FALSE(window->RecentFiles().Files().contains(damaged)) << "only what opened is recent";
    EXPECT_TRUE(window->FileName().isEmpty());
    // Deriving from it fails too, and the window still answers the column control.
    EXPECT_THROW(window->Open(damaged, true), Exception);
    window->Commands().OnChangeCol(0);
    EXPECT_EQ(window->CellNote(), u"Ячейка не задана    ");
    window->Open(cll, false);
    EXPECT_TRUE(window->Action(u"tbSave")->isEnabled());
}

TEST_F(TileEditTest, ATemplateWithoutALayoutStartsEmptyAndGetsItsOwnColumnSettings) {
    MarkedTemplate();
    const QString withLayout = TempPath(u"a.clx"_s);
    dialogs.ExpectMessage(u"Шаблон сохранен"_s);
    ASSERT_TRUE(window->Save(withLayout));
    // The same template, its cells document taken out.
    const Ref templates = templates::CreateTemplates();
    templates->LoadFromFile(withLayout);
    templates->Item(0)->ClearContent();
    const QString bare = TempPath(u"b.clx"_s);
    templates->SaveToFile(bare);

    window->Open(bare, false);
    EXPECT_TRUE(Document().Root().IsLeaf()) << "the layout of the template before is gone";
    EXPECT_FALSE(window->ClmCommands().ClmRead()) << "the new template reads its own settings";
}

TEST_F(TileEditTest, TheScriptStartsAsAProgramAndTheProjectChangeNamesWhatGoes) {
    InstallSetting(u"ZorEdit.ini"_s, u"Projects"_s, u"Кестор"_s, Guid::New().ToString());
    NewWindow();
    MarkedTemplate();
    window->SetModified(false);
    Trigger(*window, u"tbParams");
    Settle();
    QString shownTitle;
    dialogs.Handle([&](QWidget& dialog) {
        shownTitle = dialog.windowTitle();
        Trigger(dialog, u"tbOk");
    });
    Row(window->Options(), u"Script").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(shownTitle, u"Скрипт для вычисления параметров");
    EXPECT_EQ(window->Page()->Script.trimmed(), u"начало\r\nконец.");
    EXPECT_EQ(Row(window->Options(), u"Script").Text(), u"начало\\nконец.");
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    // Handlers of the page that the other project lacks are named before they go.
    TProperty& project = window->Options().PropByTab(u"Project"_s);
    ASSERT_EQ(project.Value(), u"Зеп") << "the project of the column settings";
    const Ref events = window->Page()->Page()->Events();
    events->SetValue(u"ПриОткрытии"_s, u"Открыть"_s);
    window->ColumnControl()->SetZorTemplate(window->Page()->Page());
    window->SetModified(false);
    dialogs.Answer(Button::No, u"Следующие свойства будут удалены:\r\nПриОткрытии\r\n"_s);
    Row(window->Options(), u"Project").Pick(u"Кестор"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(project.Value(), u"Зеп") << "No keeps the old project";
    EXPECT_TRUE(window->Modified());
    dialogs.Answer(Button::Yes, u"Хотите сменить проект?"_s);
    Row(window->Options(), u"Project").Pick(u"Кестор"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(project.Value(), u"Кестор");
    EXPECT_FALSE(window->Page()->Page()->Events()->Exists(u"ПриОткрытии"_s));
}

TEST_F(TileEditTest, TheColumnSettingsCommandsNameTheFileOrWhatIsMissing) {
    window->Open(cll, false);
    dialogs.ExpectMessage(u"Не задан файл настроек"_s);
    Trigger(*window, u"miShowClmFileName");
    window->Open(clm, false);
    dialogs.ExpectMessage(u"Текущий файл настроек : \n"_s);
    Trigger(*window, u"miShowClmFileName");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(dialogs.Messages().last().contains(u"main.clm"));
    window->SetModified(false);
    // A refresh looks for the settings where the project keeps them, not beside the template.
    dialogs.Answer(Button::Ok, u"Не найдены файлы:\nmain.clm"_s);
    Trigger(*window, u"miRefresh");
    EXPECT_TRUE(window->Modified()) << "a refresh marks the template";
    // The folder chosen is kept relative to the column control's settings, which read it so.
    const QString folder = TempPath(u"clm-папка"_s);
    ForceDirectories(folder);
    dialogs.ChooseFile(folder);
    Trigger(*window, u"miSetPath");
    EXPECT_TRUE(dialogs.IsDone());
    const QString stored = window->ColumnControl()->ClmTemplatePath();
    EXPECT_TRUE(stored.startsWith(u'.')) << stored.toStdString();
    EXPECT_EQ(QDir::cleanPath(paths::ResolvePath(DataFolder(), stored)), folder);
    EXPECT_EQ(QDir::cleanPath(window->ColumnControl()->RealClmTemplatePath()), folder);

    window->Page()->Project.clear();
    dialogs.ExpectMessage(u"Не задан проект"_s);
    Trigger(*window, u"miSetPath");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TileEditTest, TheSettingsPanelFloatsAndDocksLikeTheOtherEditors) {
    window->Open(clm, false);
    CheckSettingsPanelDocking(*window, *window->Action(u"tbParams"));
}

/// What Tab reaches from `first` on, one name after another, without the tab bar's own scroll
/// buttons, which come and go with the width.
std::string ControlsTabReaches(QWidget& window, QWidget& first) {
    Activate(window);
    first.setFocus(Qt::TabFocusReason);
    QStringList chain = TabOrder(window);
    chain.removeIf([](const QString& name) { return name.startsWith(u"Scroll"); });
    return chain.join(u' ').toStdString();
}

// Tab goes as the window stands: the settings on the left, then the columns above the form, and
// the form last, which keeps Tab for walking its cells.
TEST_F(TileEditTest, TabGoesFromTheSettingsOverTheColumnsToTheForm) {
    const auto columns = [&]() -> QWidget& {
        return Find<QWidget>(*window, u"qt_tabwidget_tabbar");
    };
    EXPECT_EQ(ControlsTabReaches(*window, columns()),
              "qt_tabwidget_tabbar CGFields/QTableView CellControl (keeps Tab)")
        << "without a template";
    window->Open(SourcePath(u"samples/invoice.clx"_s), false);
    EXPECT_EQ(ControlsTabReaches(*window, columns()),
              "qt_tabwidget_tabbar CGFields/QTableView ioProperty CellControl (keeps Tab)");
    Trigger(*window, u"tbParams");
    Settle();
    EXPECT_EQ(
        ControlsTabReaches(*window, window->Options()),
        "ioOptions qt_tabwidget_tabbar CGFields/QTableView ioProperty CellControl (keeps Tab)");
}

TEST_F(TileEditTest, TabellsShowsTheDocumentAndWhatItHoldsComesBack) {
    MarkedTemplate();
    window->SetModified(false);
    Trigger(*window, u"tbCells");
    const Ref<IRevudud> server = tabells::GetTabellsServer();
    const Ref<IStream> shown = MakeStream();
    ASSERT_GE(server->WriteDoc(shown), 0);
    TCellDocument copy;
    copy.LoadFromStream(shown->Data().Bytes());
    EXPECT_NE(copy.FindCell(CopyAreaName), nullptr) << "Tabells shows the template's document";
    SetText(*copy.Root().ChildAt(0), u"Из Tabells"_s);
    server->ReadDoc(MakeStream(copy.SaveToStream()), {});
    EXPECT_TRUE(window->Tabells().TakeBack());
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Из Tabells");
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    // A document of the user's own, active in Tabells, is not the template's.
    SetText(*copy.Root().ChildAt(0), u"Черновик"_s);
    server->CreateFromStream(MakeStream(copy.SaveToStream()), u"черновик"_s);
    EXPECT_FALSE(window->Tabells().TakeBack());
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Из Tabells");
}

// A Tabells that dies while the template takes its document back leaves the window saying so,
// with its document and modified mark as they were; the next send starts a new Tabells with it.
TEST_F(TileEditTest, ATabellsKilledInTheMiddleOfACallLeavesTheDocumentAsItWas) {
    MarkedTemplate();
    Trigger(*window, u"tbCells");
    const int first = ThreadIdOf(tabells::GetTabellsServer());
    SetText(*Document().Root().ChildAt(0), u"Правка"_s);
    window->SetModified(true);

    KillDuringTheNextCall(first);
    EXPECT_THAT(ErrorOf([&] { window->Tabells().TakeBack(); }),
                HasText(u"Связь с другой программой потеряна"));
    EXPECT_TRUE(EndsSoon(first));
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Правка");
    EXPECT_TRUE(window->Modified());

    Trigger(*window, u"tbCells");
    const Ref<IRevudud> server = tabells::GetTabellsServer();
    EXPECT_NE(ThreadIdOf(server), first);
    const Ref<IStream> shown = MakeStream();
    ASSERT_GE(server->WriteDoc(shown), 0);
    TCellDocument copy;
    copy.LoadFromStream(shown->Data().Bytes());
    EXPECT_EQ(GetText(*copy.Root().ChildAt(0)), u"Правка");
}

/// Whether a start of `program` on `file` would be shown in a running copy, asked from another
/// thread while this one answers.
bool ShownByRunningCopy(const QString& program, const QString& file) {
    auto asked = std::async(std::launch::async, [&] { return ShowInRunningCopy(program, file); });
    (void)WaitFor(
        [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return asked.get();
}

// A start on a file that this window holds, however its path is spelt, brings the window to the
// front and ends at once; the file it held before, or one it never held, gets its own window.
TEST_F(TileEditTest, AStartOnTheOpenTemplateShowsItHereInsteadOfASecondWindow) {
    MarkedTemplate();
    const QString clx = TempPath(u"form.clx"_s);
    const QString other = TempPath(u"other.clx"_s);
    dialogs.ExpectMessage(u"Шаблон сохранен"_s).ExpectMessage(u"Шаблон сохранен"_s);
    ASSERT_TRUE(window->Save(other));
    ASSERT_TRUE(window->Save(clx));
    EXPECT_TRUE(ShownByRunningCopy(ProgramName, TempPath(u"."_s) + u"/./form.clx"_s));
    EXPECT_FALSE(ShownByRunningCopy(ProgramName, other));
    EXPECT_FALSE(ShownByRunningCopy(u"Editor"_s, clx));

    QWidget elsewhere;
    Activate(elsewhere);
    QProcess second;
    second.setWorkingDirectory(TempPath(u"."_s));
    second.start(FindProgram(ProgramName), {u"form.clx"_s});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 20'000))
        << "a second window was opened on the file";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window.get(); }));

    window->Open(other, false);
    EXPECT_FALSE(ShownByRunningCopy(ProgramName, clx));
    EXPECT_TRUE(ShownByRunningCopy(ProgramName, other));
}

/// The text that pdftotext finds in a file.
QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    if (!text.waitForFinished(30'000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

/// A class that nothing serves, so that the preview control cannot be had.
constexpr Guid NoControlClass = "{3A7C5E2F-0000-4000-8000-000000000000}";

TEST_F(TileEditTest, ThePreviewPagesThroughTheFormInsideTheWindowAndPrintsIt) {
    SetCurrentPrinterName(PdfPrinterName());
    window->Open(clm, false);
    window->Open(cll, false);
    auto& cover = *window->findChild<QStackedWidget*>(u"pnlCover"_s);
    Trigger(*window, u"tbPreview");
    Settle();
    ASSERT_EQ(cover.currentWidget()->objectName(), u"pnlPreview");
    auto* count = window->findChild<QLabel*>(u"lbPageCount"_s);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text().trimmed(), u"из 1");

    const QString pdf = TempPath(u"форма.pdf"_s);
    dialogs.ChooseFile(pdf);
    Trigger(*window, u"acPrint");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(PdfText(pdf).contains(u"Счёт-фактура"));

    // Its own close ends the preview whole: nothing is left hidden behind the work panel.
    Trigger(*window, u"acClose");
    Settle();
    EXPECT_EQ(cover.currentWidget()->objectName(), u"pnlWP");
    EXPECT_EQ(window->findChild<QWidget*>(u"PreviewHost"_s), nullptr);

    // Closing the window while previewing ends only the preview.
    Trigger(*window, u"tbPreview");
    Settle();
    ASSERT_TRUE(window->Preview().InWindow());
    window->SetModified(true);
    EXPECT_FALSE(window->close());
    Settle();
    EXPECT_FALSE(window->Preview().Shown());
    EXPECT_EQ(window->findChild<QWidget*>(u"PreviewHost"_s), nullptr);
    EXPECT_TRUE(dialogs.IsDone()) << "nothing was asked";

    // A document loaded from a file ends the preview before it replaces the one shown.
    window->SetModified(false);
    Trigger(*window, u"tbPreview");
    Settle();
    ASSERT_TRUE(window->Preview().InWindow());
    window->Open(cll, false);
    Settle();
    EXPECT_EQ(cover.currentWidget()->objectName(), u"pnlWP");
    EXPECT_EQ(window->findChild<QWidget*>(u"PreviewHost"_s), nullptr);
}

// The form's PDF file passes the readers, gives back what was printed in every script, with
// every font embedded with its characters, and bears the template's name.
TEST_F(TileEditTest, TheFormsPdfFileReadsAsPrintedAndBearsTheTemplatesName) {
    SetCurrentPrinterName(PdfPrinterName());
    MarkedTemplate();
    const QString path = TempPath(u"saved/счёт.clx"_s);
    ForceDirectories(ExtractFilePath(path));
    dialogs.ChooseFile(path).ExpectMessage(u"Шаблон сохранен"_s);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    const QStringList samples = ScriptSamples();
    SetText(*Document().Root().ChildAt(0), samples.join(u" | "_s));
    Trigger(*window, u"tbPreview");
    Settle();
    const QString pdf = TempPath(u"все письма.pdf"_s);
    dialogs.ChooseFile(pdf);
    Trigger(*window, u"acPrint");
    ASSERT_TRUE(dialogs.IsDone());
    ExpectReadsAsPrinted(pdf, u"счёт.clx"_s);
}

TEST_F(TileEditTest, WithoutThePreviewControlTheReportsOwnPreviewPrintsTheForm) {
    SetCurrentPrinterName(PdfPrinterName());
    window->Open(clm, false);
    window->Open(cll, false);
    window->Preview().ControlClass() = NoControlClass;
    const QString pdf = TempPath(u"форма.pdf"_s);
    QString caption;
    dialogs.Handle([&](QWidget& preview) {
        caption = preview.windowTitle();
        Trigger(preview, u"tbutPrint");
        preview.close();
    });
    dialogs.ChooseFile(pdf);
    Trigger(*window, u"tbPreview");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(caption.contains(u"Предварительный просмотр"));
    EXPECT_EQ(window->findChild<QStackedWidget*>(u"pnlCover"_s)->currentWidget()->objectName(),
              u"pnlWP");
    EXPECT_TRUE(PdfText(pdf).contains(u"Счёт-фактура"));
}

/// A Tabells in this process that hands back what it is told to: `written` is the active
/// document, and `Open` makes another one active as the user would.
class TFakeTabells : public TEventedAutoObject<IRevudud> {
public:
    QByteArray written;
    int reads = 0;
    int active = -1;
    /// What the user does while CloseAll asks about the documents it closes.
    std::function<void()> whileClosing;
    /// The user keeps the active document open when CloseAll asks.
    bool keepOpen = false;
    /// The active document before a new window took the place.
    QByteArray kept;
    void Show() override {}
    void Hide() override {}
    void Close() override {}
    int CreateFromStream(const Ref<IUnknown>& stream, const QString&) override {
        kept = written;
        written = As<IStream>(stream)->Data().Bytes();
        return active = ++m_lastHandle;
    }
    int LoadFromStream(int, const Ref<IUnknown>&, const QString&) override { return 1; }
    bool CloseRoot(int) override { return true; }
    bool PrintRoot(int) override { return true; }
    bool RootValid(int) override { return true; }
    void CloseAll() override {
        if (whileClosing)
            whileClosing();
        if (!keepOpen)
            active = -1;
    }
    void Spread() override {}
    void Cascade() override {}
    void Tile() override {}
    void Awake() override {}
    int CreateFromFile(const QString&) override { return 1; }
    int LoadFromFile(int, const QString&) override { return 1; }
    void Recalculate() override {}
    int WriteDoc(const Ref<IUnknown>& stream) override {
        As<IStream>(stream)->Data().WriteBytes(written);
        return active;
    }
    int ReadDoc(const Ref<IUnknown>& stream, const QString&) override {
        written = As<IStream>(stream)->Data().Bytes();
        ++reads;
        if (active < 0)
            active = ++m_lastHandle;
        return active;
    }
    int ActiveHandle() override { return active; }
    /// A document of the user's own, made active.
    void Open(const QByteArray& document) {
        written = document;
        active = ++m_lastHandle;
    }
    void Change() { m_events.Fire(&IRevududEvents::OnDocumentChange); }

private:
    TConnectionPoint& m_events = AddConnectionPoint(IRevududEvents::Members());
    int m_lastHandle = 0;
};

class TileEditTabellsTest : public TileEditTest {
protected:
    TileEditTabellsTest() {
        window.reset();
        fake = MakeRef<TFakeTabells>();
        tabells::KeptServer() = fake;
        NewWindow();
    }
    ~TileEditTabellsTest() override {
        window.reset();
        tabells::KeptServer() = nullptr;
    }
    /// The document of `stream` with another title, as an edit in Tabells makes it.
    static QByteArray WithTitle(const QByteArray& stream, const QString& title) {
        TCellDocument edited;
        edited.LoadFromStream(stream);
        SetText(*edited.Root().ChildAt(0), title);
        return edited.SaveToStream();
    }
    Ref<TFakeTabells> fake;
};

TEST_F(TileEditTabellsTest, EachChangeInTabellsComesBackAndABadOneKeepsTheDocument) {
    MarkedTemplate();
    window->SetModified(false);
    Trigger(*window, u"tbCells");
    EXPECT_EQ(fake->reads, 1);
    fake->written = WithTitle(fake->written, u"Изменено в Tabells"_s);
    fake->Change();
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Изменено в Tabells");
    EXPECT_TRUE(window->Modified());

    fake->written = "не документ";
    const qsizetype before = dialogs.Messages().size();
    dialogs.ExpectMessage(u"Ошибка в обработчике (Cells):"_s);
    fake->Change();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(dialogs.Messages().size(), before + 1) << "the error is shown once";
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Изменено в Tabells");

    // A document loaded in the window is not the one Tabells shows: its changes stay out.
    window->Open(cll, false);
    fake->written = MakeStream()->Data().Bytes();
    fake->Change();
    EXPECT_EQ(Document().Root().CellCount(), 2);
}

// Tabells reports the changes of its active document, which may be one the user opened there:
// while a new hand-over closes it, or once the user has moved to it. Neither is the template's.
TEST_F(TileEditTabellsTest, OnlyTheDocumentHandedOverComesBack) {
    MarkedTemplate();
    window->SetModified(false);
    Trigger(*window, u"tbCells");
    const QByteArray sent = fake->written;
    fake->Open(WithTitle(sent, u"Черновик"_s));
    fake->Change();
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Счёт-фактура");
    EXPECT_FALSE(window->Modified());

    fake->whileClosing = [&] { fake->Change(); };
    Trigger(*window, u"tbCells");
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Счёт-фактура");
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(fake->written, sent) << "the template's document went over again";

    fake->written = WithTitle(fake->written, u"Изменено в Tabells"_s);
    fake->Change();
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Изменено в Tabells");
    EXPECT_TRUE(window->Modified());

    // A document that the user keeps open in Tabells is not overwritten by the next hand-over.
    const QByteArray own = WithTitle(sent, u"Черновик"_s);
    fake->Open(own);
    fake->keepOpen = true;
    fake->whileClosing = nullptr;
    Trigger(*window, u"tbCells");
    EXPECT_EQ(fake->kept, own);
    fake->written = WithTitle(fake->written, u"Ещё раз"_s);
    fake->Change();
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Ещё раз");
}

TEST_F(TileEditTabellsTest, AChangeInTabellsEndsThePreviewBeforeTheDocumentIsReplaced) {
    SetCurrentPrinterName(PdfPrinterName());
    MarkedTemplate();
    Trigger(*window, u"tbCells");
    fake->written = WithTitle(fake->written, u"Изменено в Tabells"_s);
    Trigger(*window, u"tbPreview");
    Settle();
    ASSERT_TRUE(window->Preview().InWindow());
    fake->Change();
    EXPECT_FALSE(window->Preview().Shown());
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Изменено в Tabells");
    Settle();
    EXPECT_EQ(window->findChild<QWidget*>(u"PreviewHost"_s), nullptr);
}

TEST_F(TileEditTabellsTest, AChangeInTabellsWaitsForTheReportsOwnPreviewToEnd) {
    SetCurrentPrinterName(PdfPrinterName());
    MarkedTemplate();
    window->Preview().ControlClass() = NoControlClass;
    Trigger(*window, u"tbCells");
    fake->written = WithTitle(fake->written, u"Изменено в Tabells"_s);
    bool shownAfterChange = true;
    QString textUnderPreview;
    dialogs.Handle([&](QWidget& preview) {
        fake->Change();
        QCoreApplication::processEvents();
        shownAfterChange = preview.isVisible();
        // The preview's pages were laid out from this document.
        textUnderPreview = GetText(*Document().Root().ChildAt(0));
        preview.close();
    });
    Trigger(*window, u"tbPreview");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(shownAfterChange) << "the change ends the preview";
    EXPECT_EQ(textUnderPreview, u"Счёт-фактура");
    EXPECT_EQ(GetText(*Document().Root().ChildAt(0)), u"Изменено в Tabells");
    EXPECT_TRUE(window->Modified());
}

} // namespace
} // namespace tessara::tileedit
