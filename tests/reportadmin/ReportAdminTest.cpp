#include "reportadmin/ReportAdmin.h"

#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/grid/UpdatesButton.h"
#include "reportadmin/TemplateCommands.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>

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
    /// The pictures of the grid's current record in its indicator, and their hint.
    using TPictures = std::pair<QList<int>, QString>;
    static TPictures Pictures(TCoolGrid& grid) {
        TPictures pictures;
        Fire(grid.OnGetImageIndex, pictures.first, pictures.second);
        return pictures;
    }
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
    EXPECT_EQ(section->TemplatePath(u"счета\\счет.XLC"_s), root + u"/Счета/Счет.xlc"_s);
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

TEST_F(ReportAdminTest, ClosingTheHostWithPendingEditsAsksWhetherToApplyThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3470));
    Cell(Captions(), Caption().RowIndex(), u"Name").Enter(u"Табель за месяц");
    dialogs.Answer(Button::Cancel, u"Применить изменения?"_s);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(section->Config().UpdatesPending());

    for (const auto& [answer, stored] :
         {std::pair{Button::No, u"Табель"_s}, std::pair{Button::Yes, u"Табель за месяц"_s}}) {
        Cell(Captions(), Caption().RowIndex(), u"Name").Enter(u"Табель за месяц");
        dialogs.Answer(answer, u"Применить изменения?"_s);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
        Close();
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(Go(3470));
        EXPECT_EQ(Caption()[u"Name"_s].AsString(), stored);
    }
    // Nothing pending: the host closes without a question.
    EXPECT_TRUE(window->close());
}

TEST_F(ReportAdminTest, CellsThatCannotBeEditedAreDrawnOnTheButtonFace) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QColor face = Captions().palette().color(QPalette::Button);
    const QColor window = Captions().palette().color(QPalette::Base);
    ASSERT_NE(face, window);
    const auto colour = [&](TCoolGrid& grid, int row, QStringView column) {
        return Cell(grid, row, column).Look().color;
    };
    ASSERT_TRUE(Go(120000)); // a system report
    const int system = Caption().RowIndex();
    EXPECT_EQ(colour(Captions(), system, u"Name"), face);
    EXPECT_EQ(colour(Captions(), system, u"cgEnabledOptions"), window);
    EXPECT_EQ(colour(Details(), 0, u"Name"), face);
    EXPECT_EQ(Cell(Captions(), system, u"Name").Look().textColor, QColor(Qt::black));
    ASSERT_TRUE(Go(3470));
    EXPECT_EQ(colour(Captions(), Caption().RowIndex(), u"Name"), window);
}

TEST_F(ReportAdminTest, ToolButtonsWithEntriesShowThemThroughAnArrow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& bar = Find<QToolBar>(Form(), u"tbCaption");
    for (QStringView name : {u"tbDynamic", u"tbSaveConfig", u"tbFindAlgorithm"}) {
        auto* button =
            qobject_cast<QToolButton*>(bar.widgetForAction(&Find<QAction>(Form(), name)));
        ASSERT_TRUE(button) << name.toString().toStdString();
        EXPECT_TRUE(button->defaultAction()->menu()) << name.toString().toStdString();
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup)
            << name.toString().toStdString();
    }
    EXPECT_EQ(Find<QToolButton>(Form(), u"tbGridSettings").popupMode(),
              QToolButton::MenuButtonPopup);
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
    // Two dimensions, [0..1, 0..n-1]: row 0 the old identifiers, row 1 the new ones.
    const Variant& pairs = client->received[1];
    ASSERT_TRUE(pairs.IsArray());
    ASSERT_EQ(pairs.Bounds(), (std::vector<TArrayBound>{{0, 2}, {0, 1}}));
    EXPECT_EQ(pairs.At(std::vector{0, 0}), Variant(347000));
    EXPECT_EQ(pairs.At(std::vector{1, 0}), Variant(347100));
    EXPECT_EQ(pairs.At(std::vector{1, 0}).Type(), VarType::Integer);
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

TEST_F(ReportAdminTest, TheTemplateCellChoosesAndOpensOnlyFilesInsideTheRoot) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString root = window->Project().Paths().GetPath(PathCode::TemplateRoot);
    for (const QString& file : {root + u"/sub/x.xlc"_s, root + u"2/y.xlc"_s,
                                root + u"/Баланс.xlc"_s, root + u"/Оборотная ведомость.xlc"_s}) {
        ForceDirectories(ExtractFilePath(file));
        QFile(file).open(QIODevice::WriteOnly);
    }
    QStringList opened;
    section->TemplateCommands().OnOpenFile = [&](const QString& path) {
        opened << path;
        return true;
    };
    const auto pick = [&](const QString& item) -> TDialogScript& {
        return dialogs.PickMenuItem(item);
    };
    const auto click = [&] {
        Cell(Captions(), Caption().RowIndex(), u"cgCaptionsTemplate").ClickEllipsis();
        Settle();
    };

    ASSERT_TRUE(Go(3455));
    // A sibling folder whose name starts with the root's is outside it.
    pick(u"Выбрать"_s)
        .ChooseFile(root + u"2/y.xlc"_s)
        .ExpectMessage(u"Путь к шаблонам должен начинаться с \""_s + section->TemplateRoot());
    click();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Caption()[u"Template"_s].AsString(), u"Справка.xlc");
    pick(u"Выбрать"_s).ChooseFile(root + u"/sub/x.xlc"_s);
    click();
    EXPECT_EQ(Caption()[u"Template"_s].AsString(), u"sub\\x.xlc");
    Caption().Post();
    pick(u"Открыть"_s);
    click();
    EXPECT_EQ(opened, QStringList{root + u"/sub/x.xlc"_s});

    // A composite report opens the templates of the reports it lists.
    opened.clear();
    ASSERT_TRUE(Go(125000));
    pick(u"Открыть"_s);
    click();
    EXPECT_EQ(opened, (QStringList{root + u"/Баланс.xlc"_s, root + u"/Оборотная ведомость.xlc"_s}));

    // A stored reference that leads out of the root opens nothing.
    opened.clear();
    ASSERT_TRUE(Go(3455));
    Caption().Edit();
    Caption()[u"Template"_s].SetValue(u"..\\..\\..\\bin\\x"_s);
    Caption().Post();
    pick(u"Открыть"_s).ExpectMessage(u"находится вне папки шаблонов"_s);
    click();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportAdminTest, ScriptsAddedRenamedAndDeletedOnTheTabFollowInEveryReport) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& tabs = Find<QTabBar>(Form(), u"tsReports");
    TStaticSet& scripts =
        static_cast<TStaticSet&>(*Find<TCoolGrid>(Form(), u"cgGenData").DataSet());
    tabs.setCurrentIndex(1);
    Settle();
    ASSERT_TRUE(scripts.Active());
    scripts.Append();
    scripts[u"Name"_s].SetValue(u"Сверка"_s);
    scripts.Post();
    EXPECT_GT(scripts[u"id"_s].AsInteger(), 0);
    scripts.Append();
    scripts[u"Name"_s].SetValue(u"сверка"_s);
    EXPECT_THROW_MESSAGE(scripts.Post(), u"Значение поля \"Наименование\" должно быть уникальным");
    scripts.Cancel();

    tabs.setCurrentIndex(0);
    Settle();
    ASSERT_TRUE(Go(3456));
    EXPECT_EQ(Cell(Captions(), Caption().RowIndex(), u"cgCaptionsGeneration").Items().value(0),
              u"Пусто");
    Cell(Captions(), Caption().RowIndex(), u"cgCaptionsGeneration").Pick(u"Сверка"_s);
    Caption().Post();
    Detail().First();
    Cell(Details(), Detail().RowIndex(), u"cgDetailGeneration").Pick(u"Сверка"_s);
    Detail().Post();
    ApplyAll();

    // Renaming on the tab renames it in the report and in its sub-report, and applies that.
    tabs.setCurrentIndex(1);
    Settle();
    ASSERT_TRUE(scripts.Locate(u"Name"_s, u"Сверка"_s));
    scripts.Edit();
    scripts[u"Name"_s].SetValue(u"Сверка остатков"_s);
    scripts.Post();
    EXPECT_FALSE(section->Config().UpdatesPending());
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3456));
    EXPECT_EQ(Caption()[u"Generation"_s].AsString(), u"Сверка остатков");
    Detail().First();
    EXPECT_EQ(Detail()[u"Generation"_s].AsString(), u"Сверка остатков");

    // Deleting it clears both cells and removes it from the registry.
    TStaticSet& reopened =
        static_cast<TStaticSet&>(*Find<TCoolGrid>(Form(), u"cgGenData").DataSet());
    Find<QTabBar>(Form(), u"tsReports").setCurrentIndex(1);
    Settle();
    ASSERT_TRUE(reopened.Locate(u"Name"_s, u"Сверка остатков"_s));
    reopened.Delete();
    EXPECT_FALSE(section->Config().UpdatesPending());
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(static_cast<TStaticSet&>(*Find<TCoolGrid>(Form(), u"cgGenData").DataSet())
                     .Locate(u"Name"_s, u"Сверка остатков"_s));
    ASSERT_TRUE(Go(3456));
    EXPECT_TRUE(Caption()[u"Generation"_s].IsNull());
    Detail().First();
    EXPECT_TRUE(Detail()[u"Generation"_s].IsNull());
}

TEST_F(ReportAdminTest, SampleScriptsRenamedOrDeletedOnTheTabStaySoAfterARestart) {
    const auto scripts = [this]() -> TStaticSet& {
        Find<QTabBar>(Form(), u"tsReports").setCurrentIndex(1);
        Settle();
        return static_cast<TStaticSet&>(*Find<TCoolGrid>(Form(), u"cgGenData").DataSet());
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(scripts().Locate(u"Name"_s, u"Обороты"_s));
    scripts().Edit();
    scripts()[u"Name"_s].SetValue(u"Обороты по счетам"_s);
    scripts().Post();
    ASSERT_TRUE(scripts().Locate(u"Name"_s, u"Ведомость"_s));
    scripts().Delete();
    for (int start = 0; start < 2; ++start) {
        Close();
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_TRUE(scripts().Locate(u"Name"_s, u"Обороты по счетам"_s));
        EXPECT_FALSE(scripts().Locate(u"Name"_s, u"Обороты"_s));
        EXPECT_FALSE(scripts().Locate(u"Name"_s, u"Ведомость"_s));
        EXPECT_TRUE(scripts().Locate(u"Name"_s, u"РасчетБаланса"_s));
    }
}

TEST_F(ReportAdminTest, TheAlgorithmLimitsAreEditedAndStoredInTheMakersMode) {
    qputenv("Tovena.AppFlags", "1");
    ASSERT_NO_FATAL_FAILURE(Open());
    qunsetenv("Tovena.AppFlags");
    IPathManager& paths = window->Project().Paths();
    paths.SetPath(PathCode::AlgorithmLimits, u"[Обороты]\r\nПериод"_s);
    QAction* limits = nullptr;
    for (QAction* action : window->menuBar()->findChildren<QAction*>())
        if (action->text() == u"Ограничения алгоритмов...")
            limits = action;
    ASSERT_TRUE(limits);
    dialogs.Enter(u"[Обороты]\r\nПериод\r\nСчет"_s);
    limits->trigger();
    Settle();
    EXPECT_EQ(paths.GetPath(PathCode::AlgorithmLimits), u"[Обороты]\r\nПериод\r\nСчет");
}

TEST_F(ReportAdminTest, UserRightsAreChangedAndDeletedInTheRulesDialog) {
    ASSERT_NO_FATAL_FAILURE(Open());
    IPathManager& paths = window->Project().Paths();
    paths.SetPath(PathCode::UserRights, u"Петров=2,Иванов=0,\"Анна Петровна=1\""_s);
    const auto edit = [&](const std::function<void(TCoolGrid&, TStaticSet&)>& act, bool accept) {
        dialogs.Handle([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Права пользователей");
            auto& grid = Find<TCoolGrid>(dialog, u"cgMain");
            SavePicture(dialog, u"RevAdm-Rules"_s);
            act(grid, static_cast<TStaticSet&>(*grid.DataSet()));
            if (accept)
                static_cast<QDialog&>(dialog).accept();
            else
                static_cast<QDialog&>(dialog).reject();
        });
        Trigger(Form(), u"tbRights");
        Settle();
        EXPECT_TRUE(dialogs.IsDone());
    };
    edit(
        [](TCoolGrid& grid, TStaticSet& rules) {
            EXPECT_EQ(
                ColumnTexts(grid, u"rule"),
                (QStringList{u"Опытный пользователь"_s, u"Администратор"_s, u"Пользователь"_s}));
            ASSERT_TRUE(rules.Locate(u"name"_s, u"Петров"_s));
            EXPECT_EQ(Pictures(grid).first, QList<int>{2});
            Cell(grid, rules.RowIndex(), u"rule").Pick(u"Опытный пользователь"_s);
            EXPECT_EQ(Pictures(grid).first, QList<int>{1});
            ASSERT_TRUE(rules.Locate(u"name"_s, u"Иванов"_s));
            rules.Delete();
        },
        true);
    EXPECT_EQ(paths.GetPath(PathCode::UserRights), u"\"Анна Петровна=1\",Петров=1");
    // Cancel leaves the rules as they are, whatever was deleted.
    edit([](TCoolGrid&, TStaticSet& rules) { rules.Delete(); }, false);
    EXPECT_EQ(paths.GetPath(PathCode::UserRights), u"\"Анна Петровна=1\",Петров=1");
}

TEST_F(ReportAdminTest, TheSettingsColumnTicksCodeFormatsInNumericOrder) {
    ASSERT_NO_FATAL_FAILURE(Open());
    TStaticSet& formats = section->CodeFormats();
    formats.Close();
    formats.Open();
    formats.AppendRecord({1, u"Счета"_s, u"Формат счетов"_s});
    formats.AppendRecord({2, u"Коды"_s, u"Формат кодов"_s});
    formats.AppendRecord({10, u"Даты"_s, u"Формат дат"_s});
    ASSERT_TRUE(Go(3470));
    const int row = Caption().RowIndex();
    EXPECT_EQ(Cell(Captions(), row, u"cgCaptionsOptionsPath").Items(),
              (QStringList{u"Формат счетов - 1"_s, u"Формат кодов - 2"_s, u"Формат дат - 10"_s}));
    Cell(Captions(), row, u"cgCaptionsOptionsPath").Tick(u"Формат дат - 10"_s);
    Cell(Captions(), row, u"cgCaptionsOptionsPath").Tick(u"Формат кодов - 2"_s);
    EXPECT_EQ(Caption()[u"OptionsPath"_s].AsString(), u"2,10");
    EXPECT_EQ(Cell(Captions(), row, u"cgCaptionsOptionsPath").Text(), u"2,10");
    EXPECT_EQ(Cell(Captions(), row, u"cgCaptionsOptionsPath").TickedItems(),
              (QStringList{u"Формат кодов - 2"_s, u"Формат дат - 10"_s}));
    EXPECT_EQ(GridColumn(Captions(), u"cgCaptionsOptionsPath").CellHint(),
              u"Формат кодов - 2\r\nФормат дат - 10");
    Cell(Captions(), row, u"cgCaptionsOptionsPath").Tick(u"Формат дат - 10"_s);
    EXPECT_EQ(Cell(Captions(), row, u"cgCaptionsOptionsPath").Text(), u"Формат кодов - 2");
}

TEST_F(ReportAdminTest, EachRecordShowsItsPicturesSideBySideWithTheirHints) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Sub-reports, then code formats.
    ASSERT_TRUE(Go(120000));
    EXPECT_EQ(Pictures(Captions()), (TPictures{{4, 26},
                                               u"Есть пользовательские шаблоны (детализация)\r\n"
                                               u"Есть настраиваемые параметры"_s}));
    ASSERT_TRUE(Go(150000));
    EXPECT_EQ(
        Pictures(Captions()),
        (TPictures{{25},
                   u"Базовый элемент удален, но есть пользовательские шаблоны (детализация)"_s}));
    for (TCoolGrid* grid : {&Captions(), &Details()}) {
        const TGridDimensions& dimensions = grid->Dimensions();
        for (const int image : {7, 26})
            EXPECT_FALSE(dimensions.recordImages.value(image).isNull()) << image;
        // Every picture of a record has a place of its own beside the cursor mark.
        EXPECT_GE(dimensions.indicatorSize, grid == &Captions() ? 68 : 51);
    }
}

TEST_F(ReportAdminTest, TheDynamicSettingsScriptRunsOnAppliedReportsOnly) {
    ASSERT_NO_FATAL_FAILURE(Open());
    IPathManager& paths = window->Project().Paths();
    const Ref<IDynamic> dynamic = As<IDynamic>(paths.GetObject(-2));
    ASSERT_TRUE(dynamic);
    const QString value = paths.GetPath(PathCode::DynamicSettings);
    ASSERT_TRUE(Go(3455));
    Caption().Edit();
    Caption()[u"Name"_s].SetValue(u"Справка о доходах за год"_s);
    Caption().Post();
    dialogs.ExpectMessage(u"Сохраните изменения перед вызовом динамических настроек"_s);
    Trigger(Form(), u"tbDynamic");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(dynamic->Text(345500, value), u"");

    ApplyAll();
    Trigger(Form(), u"tbDynamic");
    Settle();
    EXPECT_EQ(dynamic->Text(345500, value),
              u"Шаблон="_s + section->TemplateRoot() + u"\\Справка.xlc"_s);
    // A report without sub-reports shows its plain picture, then the dynamic one.
    EXPECT_EQ(Pictures(Captions()), (TPictures{{27, 7}, u"Есть динамическая настройка"_s}));
    Trigger(Form(), u"miDynamic1");
    Settle();
    EXPECT_EQ(dynamic->Text(345500, value), u"");
    EXPECT_EQ(Pictures(Captions()), (TPictures{{27}, u""_s}));

    // The sub-report's identifier adds its sub-code, and its picture comes first there.
    ASSERT_TRUE(Go(3456));
    Detail().Last();
    Trigger(Form(), u"miDynamic2");
    Settle();
    EXPECT_NE(dynamic->Text(345602, value), u"");
    EXPECT_EQ(Pictures(Details()).first, QList<int>{7});

    ASSERT_TRUE(Go(125000));
    dialogs.ExpectMessage(u"Для композитных документов (генерации, контроля) не предусмотрено"_s);
    Trigger(Form(), u"tbDynamic");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ReportAdminTest, ConfigurationsAreExportedOneFileForEachReport) {
    ASSERT_NO_FATAL_FAILURE(Open());
    QTemporaryDir folder;
    const auto exported = [&] {
        QStringList names = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names)
            QFile::remove(folder.filePath(name));
        return names;
    };
    ASSERT_TRUE(Go(3456));
    dialogs.ChooseFile(folder.path()).ExpectMessage(u"Раскладка успешно сохранена"_s);
    Trigger(Form(), u"tbSaveConfig");
    EXPECT_TRUE(dialogs.IsDone());
    QFile file(folder.filePath(u"Конфигурация_Отчеты(00.34.56.00).xml"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("%root%")) << xml.left(400).toStdString();
    file.close();
    exported();

    // A composite report takes the two reports it lists along.
    ASSERT_TRUE(Go(125000));
    dialogs.ChooseFile(folder.path()).ExpectMessage(u"Раскладка успешно сохранена"_s);
    Trigger(Form(), u"tbSaveConfig");
    EXPECT_EQ(exported(), (QStringList{u"Конфигурация_Отчеты(12.00.00.00).xml"_s,
                                       u"Конфигурация_Отчеты(12.00.10.00).xml"_s,
                                       u"Конфигурация_Отчеты(12.50.00.00).xml"_s}));

    // Two selected sub-reports write a file each.
    ASSERT_TRUE(Go(3456));
    Details().Selection().SelectAll();
    dialogs.ChooseFile(folder.path()).ExpectMessage(u"Раскладка успешно сохранена"_s);
    Trigger(Form(), u"miSaveDetails");
    EXPECT_EQ(exported(), (QStringList{u"Конфигурация_Отчеты(00.34.56.01).xml"_s,
                                       u"Конфигурация_Отчеты(00.34.56.02).xml"_s}));
}

TEST_F(ReportAdminTest, OnlyTemplatesThatNoReportUsesAreMovedAndNothingIsReplaced) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString root = window->Project().Paths().GetPath(PathCode::TemplateRoot);
    ASSERT_TRUE(Go(3455));
    Caption().Edit();
    Caption()[u"Template"_s].SetValue(u"sub\\x.xlc"_s);
    Caption().Post();
    ApplyAll();
    const auto write = [&](const QString& name, const QByteArray& content = {}) {
        ForceDirectories(ExtractFilePath(root + u'/' + name));
        QFile file(root + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write(u"sub/x.xlc"_s);
    write(u"Лишний.xlc"_s);
    write(u"sub/Лишний.xlm"_s);
    QTemporaryDir target;
    QFile(target.filePath(u"Лишний.xlm"_s)).open(QIODevice::WriteOnly);

    // Besides these, the seed has an archive, and 00.34.55 left "Справка.xlc". The documents'
    // folder holds the templates that the printed documents' configuration names.
    QString listed;
    dialogs
        .Handle([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Найдено 4 шаблонов");
            listed = Find<QPlainTextEdit>(dialog, u"mmText").toPlainText();
            static_cast<QDialog&>(dialog).reject();
        })
        .ChooseFile(target.path())
        .ExpectMessage(u"Перемещено  файлов: 3\nОшибок копирования файлов:1"_s);
    Trigger(Form(), u"tbMoveTemplates");
    EXPECT_TRUE(dialogs.IsDone());
    QStringList lines = listed.split(u'\n');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{u"sub\\Лишний.xlm"_s, u"Архив\\Баланс 2023.xlc"_s,
                                  u"Лишний.xlc"_s, u"Справка.xlc"_s}));
    EXPECT_TRUE(QFile::exists(root + u"/Документы/Платежное поручение.xlc"_s));
    EXPECT_TRUE(QFile::exists(root + u"/Документы/Реестр.xlc"_s));
    EXPECT_TRUE(QFile::exists(target.filePath(u"Лишний.xlc"_s)));
    EXPECT_TRUE(QFile::exists(root + u"/sub/Лишний.xlm"_s));
    EXPECT_TRUE(QFile::exists(root + u"/sub/x.xlc"_s));
    // The base of the seeded derived template stays beside it.
    EXPECT_TRUE(QFile::exists(root + u"/Смета (основа).sts"_s));

    // With nothing left to move no folder is asked for.
    QFile::remove(root + u"/sub/Лишний.xlm"_s);
    dialogs.ExpectMessage(u"Нет шаблонов для перемещения."_s);
    Trigger(Form(), u"tbMoveTemplates");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ReportAdminTest, CopyingAReportCopiesItsTemplateAndASubReportDerivesOne) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString root = window->Project().Paths().GetPath(PathCode::TemplateRoot);
    ForceDirectories(root + u"/Счета"_s);
    const QByteArray source = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                              "<Template><GUID X=\"{00000000-0000-0000-0000-000000000001}\"/>"
                              "<Sheet Name=\"Счет\"/></Template>";
    {
        QFile file(root + u"/Счета/Счет.xlc"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    }
    ASSERT_TRUE(Go(124010));
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Создание нового элемента");
        auto& rows = Find<TObjectInspector>(dialog, u"Insdetail");
        EXPECT_EQ(rows.PropByTab(u"CodeMaster"_s).Value(), u"00.40.10");
        rows.PropByTab(u"FileName"_s).EnterValue(u"  Счет <копия>  "_s);
        EXPECT_EQ(rows.PropByTab(u"templateName"_s).Value(), u"(00.40.10)Счет копия.xlc");
        SavePicture(dialog, u"RevAdm-NewElement"_s);
        Trigger(dialog, u"tbAccept");
    });
    Trigger(Form(), u"tbCopy");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Caption()[u"CLS"_s].AsInteger(), 4010);
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Счет <копия>");
    EXPECT_EQ(Caption()[u"Template"_s].AsString(), u"(00.40.10)Счет копия.xlc");
    QFile copy(root + u"/(00.40.10)Счет копия.xlc"_s);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray copied = copy.readAll();
    EXPECT_FALSE(copied.contains("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(copied.contains("<GUID X=\"{"));
    copy.close();

    // Copying onto an existing file asks first; No keeps that file.
    ASSERT_TRUE(Go(124010));
    dialogs
        .Handle([&](QWidget& dialog) {
            auto& rows = Find<TObjectInspector>(dialog, u"Insdetail");
            rows.PropByTab(u"CodeMaster"_s).EnterValue(u"00.40.20"_s);
            rows.PropByTab(u"templateName"_s).EnterValue(u"(00.40.10)Счет копия.xlc"_s);
            Trigger(dialog, u"tbAccept");
        })
        .Answer(Button::No, u"уже существует. Заменить?"_s);
    Trigger(Form(), u"tbCopy");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Caption()[u"CLS"_s].AsInteger(), 4020);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), copied);
    copy.close();

    // A derived sub-report template names its source and lies beside it.
    ASSERT_TRUE(Go(4010));
    dialogs.Handle([&](QWidget& dialog) {
        auto& rows = Find<TObjectInspector>(dialog, u"Insdetail");
        EXPECT_EQ(rows.PropByTab(u"Code"_s).Value(), u"01");
        rows.PropByTab(u"FileName"_s).EnterValue(u"Расшифровка"_s);
        rows.PropByTab(u"CreateInheritable"_s).ApplyCheckState(mcsChecked);
        EXPECT_EQ(rows.PropByTab(u"templateName"_s).Value(), u"(00.40.10.01)Расшифровка.cld");
        Trigger(dialog, u"tbAccept");
    });
    Trigger(Form(), u"tbNewDetail");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Detail()[u"SubCLS"_s].AsInteger(), 1);
    EXPECT_EQ(Detail()[u"Template"_s].AsString(), u"(00.40.10.01)Расшифровка.cld");
    QFile derived(root + u"/(00.40.10.01)Расшифровка.cld"_s);
    ASSERT_TRUE(derived.open(QIODevice::ReadOnly));
    EXPECT_TRUE(derived.readAll().contains("FileName=\"(00.40.10)"));
    EXPECT_FALSE(GridColumn(Details(), u"cgDinamicOptions").CellEditable());
}

} // namespace
} // namespace tessara::test
