#include "reportadmin/ReportAdmin.h"

#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/core/Files.h"
#include "platform/grid/UpdatesButton.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>

namespace tessara::test {
namespace {

using host::TZepHostWindow;
using reportadmin::TaxReportAdm;

constexpr int AdminPage = 4;

#define EXPECT_THROW_MESSAGE(statement, text) EXPECT_EQ(ErrorOf([&] { statement; }), text)

class ReportAdminTest : public WindowTest {
protected:
    std::unique_ptr<TZepHostWindow> window;
    TaxReportAdm* section = nullptr;

    void Open() {
        window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(AdminPage));
        Settle();
        section = dynamic_cast<TaxReportAdm*>(window->CurrentPage()->ActiveModule());
        ASSERT_TRUE(section) << window->CurrentPage()->ErrorText().toStdString();
    }
    void Close() { window.reset(); }
    QWidget& Form() { return section->Form(); }
    TCoolGrid& Captions() { return Find<TCoolGrid>(Form(), u"cgCaptions"); }
    TCoolGrid& Details() { return Find<TCoolGrid>(Form(), u"cgDetail"); }
    TStaticSet& Caption() { return section->Config().ssCaption; }
    TStaticSet& Detail() { return section->Config().ssDetail; }
    bool Go(int code) { return Caption().Locate(u"CLS"_s, code); }
    QStringList StatusTexts() {
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }
    void ApplyAll() { Trigger(section->UpdatesButton(), u"miApplyUpdates"); }
};

TEST_F(ReportAdminTest, TheSeededConfigurationShowsBaseReportsTheirSubReportsAndTheCount) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SavePicture(*window, u"RevAdm"_s);
    ASSERT_TRUE(Go(120000));
    Settle();
    EXPECT_EQ(Cell(Captions(), Caption().RowIndex(), u"CLS").Text(), u"12.00.00");
    EXPECT_EQ(Captions().OnGetTitleText(), u"Описание элемента: \"Баланс\"");
    EXPECT_EQ(ColumnTexts(Details(), u"SubCLS"), (QStringList{u"01"_s, u"02"_s}));
    EXPECT_TRUE(StatusTexts().contains(u"Число записей"_s));
    EXPECT_TRUE(StatusTexts().contains(QString::number(Caption().RecordCount())));
    // The stored sub-report without a base stands under a base made up with its name.
    ASSERT_TRUE(Go(150000));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Расшифровка без основы");
    EXPECT_EQ(Caption()[u"FictiveRecord"_s].AsInteger(), 1);
    EXPECT_EQ(ColumnTexts(Details(), u"SubCLS"), QStringList{u"03"_s});

    // References keep "\\" and were written for a file system that ignores case.
    const QString root = window->Project().Paths().GetPath(PathCode::TemplateRoot);
    EXPECT_EQ(section->TemplateRoot(), QString(root).replace(u'/', u'\\'));
    ForceDirectories(root + u"/Счета"_s);
    QFile(root + u"/Счета/Счет.XLC"_s).open(QIODevice::WriteOnly);
    EXPECT_EQ(section->TemplatePath(u"счета\\счет.xlc"_s), root + u"/Счета/Счет.XLC"_s);
}

TEST_F(ReportAdminTest, RefusedEditsLeaveTheDataAsTheyWere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(120000));
    Captions().setFocus();
    Settle();
    dialogs.ExpectMessage(u"Нельзя удалить запись с системным кодом"_s);
    Trigger(Form(), u"nbDelete");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Go(120000));
    EXPECT_EQ(Caption().UpdateStatus(), TUpdateStatus::Unmodified);

    ASSERT_TRUE(Go(3456));
    Caption().Edit();
    Caption()[u"CLS"_s].SetValue(3457);
    EXPECT_THROW_MESSAGE(Caption().Post(), u"Элемент имеет подэлементы");
    Caption().Cancel();

    Detail().First();
    Detail().Edit();
    Detail()[u"SubCLS"_s].SetValue(0);
    EXPECT_THROW_MESSAGE(Detail().Post(), u"Элемент не может иметь код 0");
    Detail()[u"SubCLS"_s].SetValue(100);
    EXPECT_THROW_MESSAGE(Detail().Post(), u"Элемент не может иметь код 100");
    Detail().Cancel();

    ASSERT_TRUE(Go(3470));
    Caption().Edit();
    Caption()[u"CLS"_s].SetValue(3480);
    EXPECT_THROW_MESSAGE(Caption().Post(),
                         u"Значение поля \"Класс элемента\" должно быть уникальным");
    Caption().Cancel();
    EXPECT_FALSE(section->Config().UpdatesPending());
}

TEST_F(ReportAdminTest, NewReportsAndSubReportsAreAppliedAndKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Caption().Append();
    Caption()[u"CLS"_s].SetValue(3457);
    Caption()[u"Name"_s].SetValue(u"Выписка"_s);
    Caption().Post();
    for (const QString& name : {u"Выписка: счет"_s, u"Выписка: период"_s}) {
        Detail().Append();
        Detail()[u"Name"_s].SetValue(name);
        if (name.endsWith(u"период"))
            EXPECT_EQ(Detail()[u"SubCLS"_s].AsInteger(), 2);
        Detail().Post();
    }
    ApplyAll();
    EXPECT_EQ(Caption()[u"CLS"_s].AsInteger(), 3457);
    EXPECT_FALSE(section->Config().UpdatesPending());
    Close();

    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3457));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Выписка");
    EXPECT_EQ(ColumnTexts(Details(), u"Name"),
              (QStringList{u"Выписка: счет"_s, u"Выписка: период"_s}));
}

TEST_F(ReportAdminTest, CodesMovedOntoEachOtherInOneApplyAreAllKept) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& [code, name] : {std::pair{3501, u"Сводка"_s}, std::pair{3502, u"Реестр"_s}}) {
        Caption().Append();
        Caption()[u"CLS"_s].SetValue(code);
        Caption()[u"Name"_s].SetValue(name);
        Caption().Post();
    }
    ApplyAll();
    for (const auto& [from, to] : {std::pair{3502, 3503}, std::pair{3501, 3502}}) {
        ASSERT_TRUE(Go(from));
        Caption().Edit();
        Caption()[u"CLS"_s].SetValue(to);
        Caption().Post();
    }
    ApplyAll();
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3502));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Сводка");
    ASSERT_TRUE(Go(3503));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Реестр");
    EXPECT_FALSE(Go(3501));
}

TEST_F(ReportAdminTest, ABaseOptionClearedReachesItsSubReportsWhichKeepTheirOwnBits) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(124010)); // options 1 | 16, its sub-report the same
    Caption().Edit();
    Caption()[u"Options"_s].SetValue(
        reportadmin::ChangeOption(Caption()[u"Options"_s].AsInteger(), 64, true));
    Caption().Post();
    EXPECT_EQ(Caption()[u"Options"_s].AsInteger(), 1 | 64);
    ApplyAll();
    ASSERT_TRUE(Go(124010));
    Detail().First();
    EXPECT_EQ(Detail()[u"Options"_s].AsInteger(), 1 | 64);
}

TEST_F(ReportAdminTest, AStoreThatRefusesWritingKeepsTheEditsPending) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString store = window->Project().Store()->Path();
    ASSERT_TRUE(Go(3470));
    Caption().Edit();
    Caption()[u"Name"_s].SetValue(u"Табель учета"_s);
    Caption().Post();
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
    dialogs.ExpectMessage(u"Ошибка сохранения потока"_s);
    ApplyAll();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(section->Config().UpdatesPending());
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    ApplyAll();
    EXPECT_FALSE(section->Config().UpdatesPending());
    ASSERT_TRUE(Go(3470));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Табель учета");
}

TEST_F(ReportAdminTest, ForcedControlAndWarningExcludeEachOtherAndTheReportStaysCurrent) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const QStringView name : {u"cgReqOptions", u"cgCheckOptions"})
        GridColumn(Captions(), name).ShowByUser(true);
    ASSERT_TRUE(Go(3470));
    const int row = Caption().RowIndex();
    Cell(Captions(), row, u"cgCheckOptions").ClickCheck();
    Cell(Captions(), row, u"cgReqOptions").ClickCheck();
    EXPECT_TRUE(Cell(Captions(), row, u"cgReqOptions").Checked());
    EXPECT_FALSE(Cell(Captions(), row, u"cgCheckOptions").Checked());
    ApplyAll();
    EXPECT_EQ(Caption()[u"CLS"_s].AsInteger(), 3470);
    EXPECT_EQ(Caption().RowIndex(), row);
    EXPECT_EQ(Caption()[u"Options"_s].AsInteger(), 1 | 16);
}

TEST_F(ReportAdminTest, LeavingTheReportsWithPendingEditsAsksWhetherToSaveThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& tabs = Find<QTabBar>(Form(), u"tsReports");
    EXPECT_EQ(tabs.tabText(0), u"Отчеты");
    ASSERT_TRUE(Go(3470));
    Cell(Captions(), Caption().RowIndex(), u"Name").Enter(u"Табель за месяц");
    dialogs.Answer(Button::No, u"Есть несохраненные описания документов. Сохранить?"_s);
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(section->Config().UpdatesPending());
    tabs.setCurrentIndex(0);
    ASSERT_TRUE(Go(3470));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Табель");

    Cell(Captions(), Caption().RowIndex(), u"Name").Enter(u"Табель за месяц");
    dialogs.Answer(Button::Yes, u"Сохранить?"_s);
    tabs.setCurrentIndex(2);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(section->Config().UpdatesPending());
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3470));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Табель за месяц");
}

TEST_F(ReportAdminTest, ATitleFilterCanBeCancelledAndSortingKeepsSubReportsUnderTheirBase) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const int all = Caption().RecordCount();
    FilterColumn(Captions(), u"Name", u"Баланс"_s);
    EXPECT_EQ(ColumnTexts(Captions(), u"Name"), QStringList{u"Баланс"_s});
    QAction& cancel = Find<QAction>(Form(), u"tbCancelFilter");
    EXPECT_TRUE(cancel.isVisible());
    EXPECT_EQ(cancel.toolTip(), u"Отменить автофильтр");
    cancel.trigger();
    EXPECT_EQ(Caption().RecordCount(), all);
    EXPECT_FALSE(cancel.isVisible());

    ClickTitle(Captions(), u"Name");
    QStringList names = ColumnTexts(Captions(), u"Name");
    EXPECT_TRUE(std::ranges::is_sorted(names, [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    }));
    ASSERT_TRUE(Go(120000));
    ClickTitle(Details(), u"Name");
    ClickTitle(Details(), u"Name");
    EXPECT_EQ(ColumnTexts(Details(), u"Name"),
              (QStringList{u"Баланс: пассив"_s, u"Баланс: актив"_s}));
}

TEST_F(ReportAdminTest, AnOptionColumnIsFilteredByWhatItShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The check column shows one bit of "Options"; its filter offers "Да" and "Нет", whatever
    // other bits the reports have.
    const int all = Caption().RecordCount();
    QStringList dynamic;
    Caption().ForEachRecord([&] {
        if (Caption()[u"Options"_s].AsInteger() & 0x10000)
            dynamic << Caption()[u"Name"_s].AsString();
    });
    ASSERT_GE(dynamic.size(), 2);
    FilterColumn(Captions(), u"cgDinamicOptions", u"Да"_s);
    EXPECT_EQ(ColumnTexts(Captions(), u"Name"), dynamic);
    EXPECT_EQ(ColumnTexts(Captions(), u"cgDinamicOptions"), QStringList(dynamic.size(), u"Да"_s));
    Find<QAction>(Form(), u"tbCancelFilter").trigger();
    FilterColumn(Captions(), u"cgDinamicOptions", u"Нет"_s);
    EXPECT_EQ(Caption().RecordCount(), all - dynamic.size());
}

TEST_F(ReportAdminTest, TheMakersModeOpensTheAlgorithmToolsAndTheSystemCodes) {
    qputenv("Tovena.AppFlags", "1");
    ASSERT_NO_FATAL_FAILURE(Open());
    qunsetenv("Tovena.AppFlags");
    EXPECT_TRUE(section->MakerMode());
    QAction* limits = nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text() == u"Ограничения алгоритмов...")
            limits = action;
    ASSERT_TRUE(limits);
    EXPECT_TRUE(limits->isEnabled());
    ASSERT_TRUE(Go(120000));
    EXPECT_TRUE(Cell(Captions(), Caption().RowIndex(), u"Name").AcceptsTyping());
    Caption().Delete();
    ApplyAll();
    EXPECT_FALSE(Go(120000));
}

TEST_F(ReportAdminTest, SystemReportsAreReadOnlyButTheirAvailabilityAndCldDynamicsStayFixed) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(section->MakerMode());
    GridColumn(Captions(), u"cgEnabledOptions").ShowByUser(true);
    ASSERT_TRUE(Go(120000));
    const int row = Caption().RowIndex();
    EXPECT_FALSE(GridColumn(Captions(), u"Name").CellEditable());
    Caption().RecNo();
    EXPECT_TRUE(Cell(Captions(), row, u"cgEnabledOptions").AcceptsTyping() ||
                GridColumn(Captions(), u"cgEnabledOptions").CellEditable());
    ASSERT_TRUE(Go(131000)); // a ".cld" template: its dynamics are the file's
    EXPECT_FALSE(GridColumn(Captions(), u"cgDinamicOptions").CellEditable());
}

TEST_F(ReportAdminTest, ADamagedConfigurationIsRefusedAndLeftAsStored) {
    window = std::make_unique<TZepHostWindow>();
    IPathManager& paths = window->Project().Paths();
    bool done = false;
    const QByteArray damaged("\x07\x00\x00\x00garbage", 11);
    paths.SetStream(PathStream::Reports, MakeStream(damaged), done);
    Activate(*window);
    dialogs.ExpectMessage(u"Ошибка загрузки конфигурации отчетов"_s);
    ASSERT_TRUE(window->ShowPage(AdminPage));
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    section = dynamic_cast<TaxReportAdm*>(window->CurrentPage()->ActiveModule());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->RecordCountText(), u"---");
    bool found = false;
    EXPECT_EQ(As<IStream>(paths.GetStream(PathStream::Reports, found))->Data().Bytes(), damaged);
}

/// A container that hears of changed identifiers.
class TLayoutClient : public TAutoObject<IWPAdmin> {
public:
    void LayoutUpdate(const Variant& pairs) override { received.push_back(pairs); }
    std::vector<Variant> received;
};

TEST_F(ReportAdminTest, AContainerConfiguresTheSectionAndHearsOfChangedCodesAfterTheSave) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<IReportAdm> admin(static_cast<IReportAdm*>(section));
    const Ref<TLayoutClient> client = MakeRef<TLayoutClient>();
    admin->UseLayoutUpdates(client);
    admin->SetItemName(u"  "_s);
    EXPECT_EQ(admin->ItemName(), u"отчет");
    admin->SetItemName(u"контроль"_s);
    EXPECT_EQ(Find<QTabBar>(Form(), u"tsReports").tabText(0), u"Контроли");
    admin->HideFields(u"Params"_s);
    EXPECT_FALSE(GridColumn(Captions(), u"Params").Visible());
    EXPECT_FALSE(GridColumn(Details(), u"Params").Visible());
    admin->SetOptions(0x10001);
    EXPECT_TRUE(GridColumn(Captions(), u"cgEnabledOptions").Visible());
    QStringList names;
    for (const TGridColumn* column : Captions().Columns())
        names << column->objectName();
    EXPECT_FALSE(names.contains(u"cgNotAudit"_s));
    EXPECT_FALSE(names.contains(u"cgCaptionsControlType"_s));
    EXPECT_TRUE(names.contains(u"cgCaptionsName"_s));
    EXPECT_EQ(admin->DefaultExt(), u"xlс");
    EXPECT_EQ(admin->GetDetailCoolGrid(0), admin->GetDetailCoolGrid(5));

    // Containers and scripts reach the members by name.
    IDispatch& late = *As<IDispatch>(Ref<IUnknown>(admin));
    PutByName(late, u"ItemName"_s, u"документ"_s);
    EXPECT_EQ(CallByName(late, u"ItemName"_s), Variant(u"документ"_s));
    EXPECT_EQ(Find<QTabBar>(Form(), u"tsReports").tabText(0), u"Документы");
    EXPECT_TRUE(CallByName(late, u"GetCaptionStaticSet"_s).ToObject());
    CallByName(late, u"ApplyUpdates"_s);
    ASSERT_EQ(client->received.size(), 1u);
    EXPECT_TRUE(client->received[0].IsNull());

    ASSERT_TRUE(Go(3470));
    Caption().Edit();
    Caption()[u"CLS"_s].SetValue(3471);
    Caption().Post();
    // A refused save reports nothing; the next apply collects the change again.
    const QString store = window->Project().Store()->Path();
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
    EXPECT_ANY_THROW(admin->ApplyUpdates());
    EXPECT_EQ(client->received.size(), 1u);
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    admin->ApplyUpdates();
    ASSERT_EQ(client->received.size(), 2u);
    const Variant& pairs = client->received[1];
    ASSERT_TRUE(pairs.IsArray());
    EXPECT_EQ(pairs.Items()[0].Items()[0].ToInt(), 347000);
    EXPECT_EQ(pairs.Items()[1].Items()[0].ToInt(), 347100);
}

TEST_F(ReportAdminTest, GridSettingsAreSavedForTheUserAndComeBackAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    dialogs.ExpectMessage(u"Нет настроек по умолчанию"_s);
    Trigger(Form(), u"miLoadDefaults");
    GridColumn(Captions(), u"Name").SetWidth(123);
    dialogs.ExpectMessage(u"Настройки сохранены"_s);
    Trigger(Form(), u"miSaveUser");
    EXPECT_TRUE(dialogs.IsDone());
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(GridColumn(Captions(), u"Name").Width(), 123);

    dialogs.ExpectMessage(u"Настройки сохранены"_s);
    Trigger(Form(), u"miSaveDefaults");
    dialogs.ExpectMessage(u"Для постоянного использования настроек по умолчанию необходимо"_s);
    Trigger(Form(), u"miLoadDefaults");
    dialogs.ExpectMessage(u"При следующей загрузке страницы будут использованы настройки по "
                          u"умолчанию"_s);
    Trigger(Form(), u"miDeleteUser");
    dialogs.ExpectMessage(u"Нет настроек для удаления"_s);
    Trigger(Form(), u"miDeleteAllUsers");
    dialogs.ExpectMessage(u"Настройки по умолчанию удалены"_s);
    Trigger(Form(), u"miDeleteDefaults");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ReportAdminTest, AContainerConfiguresTheSectionBeforeItsInitialisation) {
    ASSERT_NO_FATAL_FAILURE(Open());
    GridColumn(Captions(), u"Name").SetWidth(150);
    dialogs.ExpectMessage(u"Настройки сохранены"_s);
    Trigger(Form(), u"miSaveUser");
    const Ref<IUnknown> project(static_cast<IUnkConfigurator*>(&window->Project()));

    // The settings of one kind of item are its own.
    for (const auto& [name, width] : {std::pair{u"отчет"_s, 150}, std::pair{u"контроль"_s, 260}}) {
        const Ref<TaxReportAdm> embedded = MakeRef<TaxReportAdm>();
        embedded->SetProject(project);
        const Ref<IReportAdm> admin(static_cast<IReportAdm*>(embedded.Get()));
        admin->SetItemName(name);
        admin->SetCLSMask(u"9999.99.99"_s, u"******"_s);
        admin->HideColumns(u"cgDinamicOptions"_s);
        EXPECT_EQ(GridColumn(Find<TCoolGrid>(embedded->Form(), u"cgCaptions"), u"Name").Width(),
                  width)
            << name.toStdString();
        embedded->Execute(ModuleAction::Init, {});
        embedded->Execute(ModuleAction::Primary, {});
        TStaticSet& caption = embedded->Config().ssCaption;
        ASSERT_TRUE(caption.Locate(u"CLS"_s, 120000));
        EXPECT_EQ(caption[u"CLS"_s].DisplayText(), u"0012.00.00");
        EXPECT_FALSE(embedded->Config().IsSystem(120000)); // every code is the user's
        EXPECT_FALSE(
            GridColumn(Find<TCoolGrid>(embedded->Form(), u"cgCaptions"), u"cgDinamicOptions")
                .Visible());
        embedded->Execute(ModuleAction::Done, {});
    }
}

/// A progress display that writes down what it is told.
class TProgressLog : public TInterfacedObject<IDispProgress> {
public:
    void Start(const QString& caption) override { log << u"start "_s + caption; }
    void SetCaption(const QString& caption) override { log << caption; }
    void SetPercent(int percent) override { log << QString::number(percent); }
    void End() override { log << u"end"_s; }
    QStringList log;
};

TEST_F(ReportAdminTest, LoadingShowsItsProgressAndEndsItAlsoOnFailure) {
    window = std::make_unique<TZepHostWindow>();
    const Ref<TProgressLog> progress = MakeRef<TProgressLog>();
    IPathManager& paths = window->Project().Paths();
    paths.SetObject(PathObject::Progress, progress);
    Activate(*window);
    ASSERT_TRUE(window->ShowPage(AdminPage));
    Settle();
    EXPECT_EQ(progress->log.first(), u"start Загрузка конфигурации");
    EXPECT_EQ(progress->log.last(), u"end");
    EXPECT_TRUE(progress->log.contains(u"100"_s));

    progress->log.clear();
    bool done = false;
    paths.SetStream(PathStream::Reports,
                    MakeStream(QByteArray("\x07"
                                          "garbage")),
                    done);
    section = dynamic_cast<TaxReportAdm*>(window->CurrentPage()->ActiveModule());
    ASSERT_TRUE(section);
    EXPECT_ANY_THROW(section->Execute(ModuleAction::Primary, {}));
    EXPECT_EQ(progress->log.last(), u"end");
    EXPECT_EQ(section->RecordCountText(), u"---");
}

} // namespace
} // namespace tessara::test
