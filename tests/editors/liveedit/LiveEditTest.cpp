#include "editors/liveedit/TmpEdit.h"

#include "columnedit/ColumnGrid.h"
#include "columnedit/ColumnInspector.h"
#include "columnedit/TmpEditor.h"
#include "columnedit/VariablesTab.h"
#include "editors/liveedit/TranslatePreviewDlg.h"
#include "platform/api/ReportTemplates.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "sheet/model/XLSTemplate.h"
#include "support/SettingsPanel.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"
#include "templates/RecentFiles.h"
#include "templates/model/TemplateList.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

namespace tessara::liveedit {
namespace {

using namespace tessara::test;
using testing::Not;

QString FileText(const QString& path) {
    return FromWin1251(ReadFile(path));
}

QStringList Names(const Ref<ITableInfoX>& table) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    return names;
}

/// The host's column-settings dialog: moves column `from` up one place and hides column `hidden`,
/// both counted in the dialog's rows before the move, then OK.
std::function<void(QWidget&)> MoveUpAndHide(int from, int hidden) {
    return [from, hidden](QWidget& dialog) {
        auto& columns = Find<QTableWidget>(dialog, u"cgColumns");
        columns.item(hidden, 0)->setCheckState(Qt::Unchecked);
        columns.setCurrentCell(from, 0);
        Trigger(dialog, u"tbUp");
        Click(Find<QPushButton>(dialog, u"btOk"), {5, 5});
    };
}

class LiveEditTest : public WindowTest {
protected:
    LiveEditTest() {
        folder = TempPath(u"samples"_s);
        if (!FileExists(folder + u"/budget.sts"_s))
            std::filesystem::copy(SourcePath(u"samples"_s).toStdString(), folder.toStdString(),
                                  std::filesystem::copy_options::recursive);
        NewWindow();
    }
    ~LiveEditTest() override {
        dialogs.CancelAll();
        if (window)
            window->SetModified(false);
        window.reset();
    }

    void NewWindow() {
        if (window)
            window->SetModified(false);
        window.reset();
        window = std::make_unique<TTmpEdit>();
        window->SavePause = 0;
        Activate(*window);
        Trigger(*window, u"tbParams");
    }

    QString Sample(const QString& name) const { return folder + u'/' + name; }
    TObjectInspector& Options() { return window->Options(); }
    columnedit::TTmpEditor& Control() {
        return *dynamic_cast<columnedit::TTmpEditor*>(window->ColumnControl().Get());
    }
    QStringList ShownColumns() { return ColumnTexts(*Control().Grid().Grid(), u"Name"); }
    templates::TCustomTemplate& Page() { return *window->Settings().DynamicPage(); }
    /// Picks the item of the base-template menu; `then` adds the steps of what it opens.
    void BaseMenu(const QString& item, const std::function<void()>& then = {}) {
        dialogs.PickMenuItem(item);
        if (then)
            then();
        Row(Options(), u"FileName").ClickEllipsis();
    }

    QString folder;
    std::unique_ptr<TTmpEdit> window;
};

TEST_F(LiveEditTest, ABaseTemplateStartsUnnamedSettingsThatAreSavedBesideIt) {
    EXPECT_FALSE(window->Action(u"tbSave")->isEnabled()) << "nothing open";
    window->Open(Sample(u"budget.sts"_s));
    EXPECT_EQ(window->windowTitle(), u"Редактор динамических настроек");
    EXPECT_TRUE(window->FileName().isEmpty());
    EXPECT_TRUE(window->ColumnControl()->ReadOnly());
    EXPECT_FALSE(window->Action(u"tbPreview")->isEnabled());
    EXPECT_FALSE(Options().PropByTab(u"PageSetup"_s).Enabled());
    EXPECT_EQ(Row(Options(), u"FileName").Text(), u"budget.sts");
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"План"_s, u"Факт"_s, u"Округление"_s}));

    dialogs.Enter(u"Факт > 0"_s);
    Row(Options(), u"Filter").ClickEllipsis();
    Row(Options(), u"HideResults").Pick(u"Удалять"_s);
    Row(Options(), u"MinWidth").Enter(u"много");
    EXPECT_EQ(Row(Options(), u"MinWidth").Text(), u"0") << "no whole number stores 0";
    Row(Options(), u"MinWidth").Enter(u"120");
    dialogs.Handle(MoveUpAndHide(2, 3));
    Trigger(*window, u"tbDynamic");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));

    dialogs.CancelFileDialog();
    Trigger(*window, u"tbSave");
    EXPECT_EQ(window->SveDlg.fileName, Sample(u"budget.cld"_s)) << "the base's name, beside it";
    EXPECT_TRUE(window->Modified());
    const QString path = Sample(u"mine.cld"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->windowTitle(), path);

    // A quick save keeps its progress panel on screen a while, which paints meanwhile.
    window->SavePause = 300;
    bool shown = false;
    QTimer::singleShot(100, window.get(), [&] { shown = window->ProgressShown(); });
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(window->Save(path));
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->ProgressShown());

    NewWindow();
    window->Open(path);
    EXPECT_EQ(Row(Options(), u"Filter").Text(), u"Факт > 0");
    EXPECT_EQ(Row(Options(), u"HideResults").Text(), u"Удалять");
    EXPECT_EQ(Row(Options(), u"MinWidth").Text(), u"120");
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_TRUE(Page().Table()->Item(3)->Hidden());
    EXPECT_EQ(window->RecentFiles().Files().first(), path);
}

TEST_F(LiveEditTest, TheSettingsShowTheBaseWhereTheyLeaveItAlone) {
    const Ref<IZorTemplates> base = templates::CreateTemplates();
    base->SetReading(-1);
    base->LoadFromFile(Sample(u"budget.sts"_s));
    base->Item(0)->TableInfo()->Find(u"План"_s)->SetCaption(u"План года"_s);
    base->SaveToFile(Sample(u"budget.sts"_s));

    window->Open(Sample(u"budget.cld"_s));
    EXPECT_EQ(window->windowTitle(), Sample(u"budget.cld"_s));
    EXPECT_EQ(Page().Table()->Find(u"План"_s)->Caption(), u"План года");
    EXPECT_EQ(Names(Page().Table()),
              (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_TRUE(Page().Table()->Find(u"Округление"_s)->Hidden());
    EXPECT_EQ(Row(Options(), u"HideResults").Text(), u"Удалять");
    EXPECT_EQ(Row(Options(), u"Filter").Text(), u"Факт > 0");

    Trigger(*window, u"tbSave");
    const QString text = FileText(Sample(u"budget.cld"_s));
    for (const char16_t* element : {u"<Options>", u"<Info", u"FileName=\"budget.sts\""})
        EXPECT_THAT(text, HasText(element));
    for (const char16_t* element : {u"<PageSetup", u"<Vars", u"<ProjVars", u"План года"})
        EXPECT_THAT(text, Not(HasText(element)));
}

// What the column control fills in for a column (a text format, offsets, empty scripts and
// flags) is the base's own value, and no setting: the settings go on following the base for it.
TEST_F(LiveEditTest, TheSampleSavedUnchangedIsWhatWasReadAndGoesOnFollowingTheBase) {
    const QString path = Sample(u"budget.cld"_s);
    const QByteArray read = ReadFile(path);
    window->Open(path);
    Trigger(*window, u"tbSave");
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(ReadFile(path), read);

    const Ref<IZorTemplates> base = templates::CreateTemplates();
    base->SetReading(-1);
    base->LoadFromFile(Sample(u"budget.sts"_s));
    base->Item(0)->TableInfo()->Find(u"Факт"_s)->SetTextFormat(u"# ##0,00"_s);
    base->SaveToFile(Sample(u"budget.sts"_s));
    NewWindow();
    window->Open(path);
    EXPECT_EQ(Page().Table()->Find(u"Факт"_s)->TextFormat(), u"# ##0,00");
}

// The information text of settings written by hand as the text of <Info> is the one the column
// control shows, and is saved as its value; a file that holds two texts is refused.
TEST_F(LiveEditTest, AnInformationTextWrittenAsTextIsKept) {
    const QString sample = FileText(Sample(u"budget.cld"_s));
    const QString path = Sample(u"noted.cld"_s);
    SaveFile(path,
             ToWin1251(QString(sample).replace(u"<Info/>"_s, u"<Info>Заметка автора</Info>"_s)));
    window->Open(path);
    EXPECT_EQ(window->ColumnControl()->Information(), u"Заметка автора");
    Trigger(*window, u"tbSave");
    EXPECT_THAT(FileText(path), HasText(uR"(<Value Name="Info" Data="Заметка автора"/>)"));
    NewWindow();
    window->Open(path);
    EXPECT_EQ(window->ColumnControl()->Information(), u"Заметка автора");

    const QString twice = Sample(u"twice.cld"_s);
    SaveFile(twice,
             ToWin1251(QString(sample).replace(
                 u"<Info/>"_s, uR"(<Info>Заметка<Value Name="Info" Data="Другая"/></Info>)"_s)));
    dialogs.ExpectMessage(u"Раздел Info содержит и текст \"Заметка\", и значение Info"_s);
    window->OpenStartFile(twice);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->HasSettings());
}

TEST_F(LiveEditTest, AnotherBaseBringsItsOwnColumns) {
    const QString other = Sample(u"invoice.clx"_s);
    templates::TCustomTemplateList list(BasePageClass(other));
    list.Templates()->SetReading(-1);
    list.LoadFromFile(other);
    const QStringList theirs = Names(list.FirstTemplate()->Table());
    window->Open(Sample(u"budget.cld"_s));
    BaseMenu(u"Выбрать"_s, [&] { dialogs.ChooseFile(other); });
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Row(Options(), u"FileName").Text(), u"invoice.clx");
    EXPECT_EQ(ShownColumns(), theirs);
    EXPECT_EQ(Names(Page().Table()), theirs);
    EXPECT_EQ(Page().Table()->Item(0)->Reference(), theirs.first());
}

// The columns change only through the column-settings dialog: the list neither moves its columns
// nor takes an edit of their captions, names or hidden marks.
TEST_F(LiveEditTest, TheColumnListIsReadOnly) {
    const QString path = Sample(u"budget.cld"_s);
    const QByteArray read = ReadFile(path);
    window->Open(path);
    columnedit::TColumnGrid& grid = Control().Grid();
    for (const char16_t* name :
         {u"tbUp", u"tbDown", u"tbMulti", u"tbRefreshCaptions", u"tbNew", u"tbDel", u"tbPaste"})
        EXPECT_FALSE(grid.Button(name)->isVisible()) << QStringView(name).toString().toStdString();
    TObjectInspector& columns = Control().Inspector().Inspector();
    EXPECT_EQ(Row(columns, u"ColTitle").Text(), u"Статья");
    EXPECT_FALSE(Row(columns, u"ColTitle").AcceptsTyping());
    TCellDriver hidden = Cell(*grid.Grid(), 0, u"CGFieldsHidden");
    hidden.ClickCheck();
    EXPECT_FALSE(hidden.Checked());
    EXPECT_FALSE(Cell(*grid.Grid(), 0, u"CGFieldsName").AcceptsTyping());
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_FALSE(window->Modified());
    Trigger(*window, u"tbSave");
    EXPECT_EQ(ReadFile(path), read);
}

TEST_F(LiveEditTest, AChangedAlgorithmValueIsAllThatTheParametersKeep) {
    const QString basePath = Sample(u"algorithms.sts"_s);
    {
        templates::TCustomTemplateList list(BasePageClass(basePath));
        list.Templates()->SetReading(-1);
        templates::TCustomTemplate* page = list.Add();
        for (const QString& algorithm : {u"Продажи"_s, u"Склад"_s}) {
            const Ref column = page->Table()->Add();
            column->SetName(u"Колонка"_s + algorithm);
            column->SetCategory(algorithm);
        }
        const Ref<IVariables> parameters = page->Page()->Parameters();
        parameters->SetValue(u"Период"_s, u"2026"_s);
        for (const auto& [algorithm, value] :
             {std::pair{u"@Продажи"_s, u"1кв"_s}, std::pair{u"@Склад"_s, u"2кв"_s}}) {
            const Ref<IVariables> values = templates::CreateVariables();
            values->SetValue(u"Период"_s, value);
            parameters->SetValue(algorithm, Variant(values));
        }
        list.SaveToFile(basePath);
    }
    window->Open(basePath);
    columnedit::TVariablesTab& tab = Control().VariablesTab();
    ASSERT_NE(tab.FindAlgorithmField(u"Склад"_s), nullptr);
    EXPECT_EQ(tab.FindAlgorithmField(u"Склад"_s)->AsString(), u"2кв");
    tab.Set().Edit();
    tab.FindAlgorithmField(u"Склад"_s)->SetValue(u"3кв"_s);
    tab.Set().Post();
    const QString path = Sample(u"algorithms.cld"_s);
    ASSERT_TRUE(window->Save(path));
    const QString text = FileText(path);
    EXPECT_THAT(text, HasText(u"<Vars>"));
    EXPECT_THAT(text, HasText(u"3кв"));
    for (const char16_t* unchanged : {u"1кв", u"2кв", u"2026", u"@Продажи"})
        EXPECT_THAT(text, Not(HasText(unchanged)));

    NewWindow();
    window->Open(path);
    columnedit::TVariablesTab& reopened = Control().VariablesTab();
    EXPECT_EQ(reopened.FindAlgorithmField(u"Склад"_s)->AsString(), u"3кв");
    EXPECT_EQ(reopened.FindAlgorithmField(u"Продажи"_s)->AsString(), u"1кв");
}

TEST_F(LiveEditTest, ASpreadsheetBaseTakesAPageSetupAndPreviewsTheSheetAsTheSettingsLayItOut) {
    window->Open(Sample(u"report.xlc"_s));
    ASSERT_TRUE(window->Action(u"tbPreview")->isEnabled());
    ASSERT_TRUE(Options().PropByTab(u"PageSetup"_s).Enabled());

    dialogs.Cancel();
    Row(Options(), u"PageSetup").ClickEllipsis();
    EXPECT_FALSE(window->Modified()) << "a page setup left as it was changes nothing";
    dialogs.Handle([](QWidget& dialog) {
        Find<QRadioButton>(dialog, u"rbLandscape").setChecked(true);
        Click(Find<QPushButton>(dialog, u"btOk"), {5, 5});
    });
    Row(Options(), u"PageSetup").ClickEllipsis();
    EXPECT_TRUE(window->Modified());

    // "Сумма" goes before "Наименование"; "Счет" is hidden.
    dialogs.Handle(MoveUpAndHide(4, 2));
    Trigger(*window, u"tbDynamic");
    const Ref<ITableInfoX> columns = Page().Table();
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Шаблон");
        const Ref<IF1Book>& book = dynamic_cast<TTranslatePreviewDlg&>(dialog).Book();
        QStringList titles;
        for (int col = 2; col <= 6; ++col)
            titles << book->Text(4, col);
        EXPECT_EQ(titles, (QStringList{u"Подразделение"_s, u"Сумма НДС"_s, u"Счет"_s, u"Сумма"_s,
                                       u"Наименование"_s}));
        EXPECT_EQ(book->Text(1, 2), u"Реестр счетов по подразделениям") << "the rest stays";
        EXPECT_TRUE(book->ColHidden(4));
        EXPECT_EQ(book->ColWidth(5), columns->Item(3)->Width() * 15);
        EXPECT_TRUE(book->PageSetup()->Landscape());
        EXPECT_EQ(book->SheetName(1), u"Реестр");
        dialog.close();
    });
    Trigger(*window, u"tbPreview");
    ASSERT_TRUE(dialogs.IsDone());

    const QString path = Sample(u"landscape.cld"_s);
    ASSERT_TRUE(window->Save(path));
    const QString text = FileText(path);
    const qsizetype start = text.indexOf(u"<PageSetup>");
    const qsizetype end = text.indexOf(u"</PageSetup>");
    ASSERT_GE(start, 0);
    const QString setup = text.mid(start, end - start);
    EXPECT_EQ(setup.count(u"<Value "_s), 1) << setup.toStdString();
    EXPECT_THAT(setup, HasText(u"F1PgSetupLandscape"));
}

TEST_F(LiveEditTest, AnotherBaseKeepsTheSettingsAndGivesThePreviewByItsKind) {
    // A spreadsheet template with the columns of budget.sts.
    const QString sheetBase = Sample(u"budget.xlc"_s);
    {
        templates::TCustomTemplateList list(BasePageClass(sheetBase));
        list.Templates()->SetReading(-1);
        templates::TCustomTemplate* page = list.Add();
        for (const QString& name : {u"Статья"_s, u"План"_s, u"Факт"_s, u"Округление"_s})
            page->Table()->Add()->SetName(name);
        list.SaveToFile(sheetBase);
    }
    window->Open(Sample(u"budget.cld"_s));
    EXPECT_FALSE(window->Action(u"tbPreview")->isEnabled());
    BaseMenu(u"Выбрать"_s, [&] { dialogs.ChooseFile(sheetBase); });
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->Modified());
    EXPECT_EQ(Row(Options(), u"FileName").Text(), u"budget.xlc");
    EXPECT_TRUE(window->Action(u"tbPreview")->isEnabled());
    EXPECT_TRUE(Options().PropByTab(u"PageSetup"_s).Enabled());
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
    EXPECT_TRUE(Page().Table()->Find(u"Округление"_s)->Hidden());
    EXPECT_EQ(Row(Options(), u"Filter").Text(), u"Факт > 0");
    EXPECT_EQ(Row(Options(), u"HideResults").Text(), u"Удалять");

    // And back: a base without a sheet has no preview.
    BaseMenu(u"Выбрать"_s, [&] { dialogs.ChooseFile(Sample(u"budget.sts"_s)); });
    EXPECT_FALSE(window->Action(u"tbPreview")->isEnabled());
    EXPECT_FALSE(Options().PropByTab(u"PageSetup"_s).Enabled());
    EXPECT_EQ(Row(Options(), u"HideResults").Text(), u"Удалять");

    // A base that does not load leaves the settings on the one they had.
    const QString broken = WriteTempFile(u"broken.xlc"_s, "no template");
    BaseMenu(u"Выбрать"_s, [&] {
        dialogs.ChooseFile(broken).ExpectMessage(
            u"Произошла ошибка при загрузке базового шаблона"_s);
    });
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Row(Options(), u"FileName").Text(), u"budget.sts");
    EXPECT_EQ(ShownColumns(), (QStringList{u"Статья"_s, u"Факт"_s, u"План"_s, u"Округление"_s}));
}

TEST_F(LiveEditTest, OpeningTheBaseNeedsANamedFileAndNamesWhatFailed) {
    window->Open(Sample(u"budget.sts"_s));
    BaseMenu(u"Выбрать"_s, [&] { dialogs.CancelFileDialog(); });
    EXPECT_FALSE(window->Action(u"miOpenBase")->isEnabled()) << "unnamed settings";
    EXPECT_FALSE(window->Modified()) << "no other base chosen";
    ASSERT_TRUE(window->Save(Sample(u"budget.cld"_s)));
    QFile::remove(Sample(u"budget.sts"_s));
    BaseMenu(u"Открыть"_s, [&] { dialogs.ExpectMessage(u"Ошибка при открытии файла"_s); });
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_THAT(dialogs.Messages().last(), HasText(u"Файл не найден."));
}

TEST_F(LiveEditTest, EveryWayOutAsksAboutUnsavedSettingsAndKeepsThemUnlessWritten) {
    window->Open(Sample(u"budget.cld"_s));
    Row(Options(), u"MinWidth").Enter(u"90");
    ASSERT_TRUE(window->Modified());
    // Yes saves and stays: the other file is not opened.
    dialogs.Answer(Button::Yes, u"Сохранить изменения в шаблоне?"_s);
    window->Open(Sample(u"budget.sts"_s));
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->FileName(), Sample(u"budget.cld"_s));
    EXPECT_FALSE(window->Modified());
    EXPECT_THAT(FileText(Sample(u"budget.cld"_s)), HasText(u"Data=\"90\""));

    // Cancel keeps the settings; No drops them for the other file.
    Row(Options(), u"MinWidth").Enter(u"80");
    dialogs.Answer(Button::Cancel);
    window->Open(Sample(u"budget.sts"_s));
    EXPECT_EQ(window->FileName(), Sample(u"budget.cld"_s));
    dialogs.Answer(Button::No);
    window->Open(Sample(u"budget.sts"_s));
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->FileName().isEmpty());

    // Closing unnamed settings: Yes, then no file chosen, keeps the window and the settings.
    Row(Options(), u"MinWidth").Enter(u"70");
    dialogs.Answer(Button::Yes).CancelFileDialog();
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Modified());
    EXPECT_EQ(Row(Options(), u"MinWidth").Text(), u"70");
    dialogs.Answer(Button::No);
    EXPECT_TRUE(window->close());
}

TEST_F(LiveEditTest, EveryKindOfFileItOpensHasItsPictureInTheRecentFiles) {
    for (const QString& name :
         {u"budget.cld"_s, u"budget.sts"_s, u"report.xlc"_s, u"control.xlm"_s, u"invoice.clx"_s}) {
        window->Open(Sample(name));
        const QList<QAction*> items = Find<QMenu>(*window, u"pmOpen").actions();
        const auto entry = std::ranges::find_if(
            items, [&](const QAction* item) { return item->text() == Sample(name); });
        ASSERT_NE(entry, items.end()) << name.toStdString();
        EXPECT_FALSE((*entry)->icon().isNull()) << name.toStdString();
    }
}

TEST_F(LiveEditTest, TheSettingsPanelFloatsAndDocksLikeTheOtherEditors) {
    window->Open(Sample(u"budget.cld"_s));
    CheckSettingsPanelDocking(*window, *window->Action(u"tbParams"));
}

// Tab goes as each window stands, top to bottom and left to right, and reaches each control.
TEST_F(LiveEditTest, TabGoesThroughEachWindowAsItStands) {
    window->Open(Sample(u"report.xlc"_s));
    const auto reaches = [](QWidget& shown) { return TabOrder(shown).join(u' ').toStdString(); };
    Activate(*window);
    Options().setFocus(Qt::TabFocusReason);
    EXPECT_EQ(reaches(*window), "ioOptions qt_tabwidget_tabbar CGFields/QTableView ioProperty");

    const struct {
        const char16_t* action;
        std::string order;
    } dialogCases[] = {
        // The lists of each row come after the grid that holds them, before the filters.
        {u"tbDynamic", "cgColumns" + QString(u" cbSort cbGroup"_s).repeated(5).toStdString() +
                           " edFilter edPreFilter chkHideData btOk btCancel"},
        {u"tbPreview", "BookView (keeps Tab)"},
    };
    for (const auto& test : dialogCases) {
        std::string shown;
        dialogs.Handle([&](QWidget& dialog) {
            shown = reaches(dialog);
            dialog.close();
        });
        Trigger(*window, test.action);
        const std::string action = QString::fromUtf16(test.action).toStdString();
        ASSERT_TRUE(dialogs.IsDone()) << action;
        EXPECT_EQ(shown, test.order) << action;
    }
}

TEST_F(LiveEditTest, BadFilesGiveAMessageAndLeaveTheWindowUsable) {
    const QString notXml =
        WriteTempFile(u"bad.cld"_s, "<TableInfo FileName=\"budget.sts\">\r\n<Info");
    dialogs.ExpectMessage(u"Строка: 2"_s);
    window->OpenStartFile(notXml);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->HasSettings());
    EXPECT_FALSE(window->Action(u"tbSave")->isEnabled());

    const QString orphan =
        WriteTempFile(u"alone/orphan.cld"_s, "<TableInfo FileName=\"missing.sts\"/>");
    dialogs.ExpectMessage(u"Произошла ошибка при загрузке базового шаблона"_s);
    window->OpenStartFile(orphan);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->windowTitle(), u"Редактор динамических настроек");
    window->Open(Sample(u"budget.cld"_s));
    EXPECT_TRUE(window->HasSettings()) << "the window goes on";

    // A read-only file: No leaves it as it was.
    const QString path = Sample(u"budget.cld"_s);
    const QByteArray before = ReadFile(path);
    std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read);
    Row(Options(), u"MinWidth").Enter(u"55");
    dialogs.Answer(Button::No, u"разрешен только для чтения. \nХотите разрешить запись?"_s);
    EXPECT_FALSE(window->SaveCurrent());
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(window->Modified());
    dialogs.Answer(Button::Yes, u"разрешен только для чтения"_s);
    EXPECT_TRUE(window->SaveCurrent());
    EXPECT_THAT(FileText(path), HasText(u"Data=\"55\""));

    // A failed open leaves no trace of the settings before it in the disabled panel.
    ASSERT_EQ(Row(Options(), u"Filter").Text(), u"Факт > 0");
    dialogs.ExpectMessage(u"Строка: 2"_s);
    window->OpenStartFile(notXml);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(Options().isEnabled());
    EXPECT_EQ(Row(Options(), u"Filter").Text(), QString());
    EXPECT_EQ(Row(Options(), u"PreFilter").Text(), QString());
}

} // namespace
} // namespace tessara::liveedit
