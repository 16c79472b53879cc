#include "plugins/wpzepadm/DocsLayout.h"

#include "LayoutStore.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/UpdatesButton.h"
#include "plugins/wpzepadm/LayoutData.h"
#include "plugins/wpzepadm/OrderDialogs.h"
#include "support/WindowTest.h"

#include "support/grid/GridDriver.h"
#include <QApplication>

namespace tessara::test {
namespace {

using namespace wpzepadm;

constexpr int PaymentOrder = 14, CashOrder = 17, BudgetList = 19, Estimate = 20;

class DocsLayoutTest : public WindowTest {
protected:
    Ref<TLayoutStore> store = MakeRef<TLayoutStore>();
    Ref<TZepDocsLayout> section;

    DocsLayoutTest() {
        store->Put(3, {u"ID"_s, u"Guid:s"_s, u"Name:s"_s, u"Type"_s, u"Cls:s"_s},
                   {{PaymentOrder, u"{4E2B7B22-93C5-4D18-B6F2-0A7C15D9E301}"_s,
                     u"Платежное поручение"_s, 2, u"00.12"_s},
                    {CashOrder, u"{4E2B7BFF-93C5-4D18-B6F2-0A7C15D9E301}"_s, u"Кассовый ордер"_s, 2,
                     u"00.21"_s},
                    {BudgetList, {}, u"Бюджетная роспись"_s, 2, u"01.01"_s},
                    {Estimate, {}, u"Смета расходов"_s, 2, u"01.02"_s}});
        store->Put(12, {u"CLS"_s, u"Name:s"_s, u"Template:s"_s},
                   {{120100, u"Платежное поручение"_s, u"П.xlc"_s},
                    {120200, u"Копия"_s, u"П.xlc"_s},
                    {120300, u"Реестр"_s, u"Р.xlc"_s},
                    {120400, u"Письмо"_s, u"Л.xlc"_s},
                    {120500, u"Опись"_s, u"О.xlc"_s},
                    {210100, u"ПКО"_s, u"ПКО.xlc"_s}});
        store->Put(13,
                   {u"RPRT_PAGE"_s, u"RPRT_REPORT"_s, u"RPRT_NAME:s"_s, u"RPRT_ORDERBY"_s,
                    u"DefaultExec"_s, u"Enable"_s},
                   {{PaymentOrder, 120100, u"Поручение"_s, 1, 1, 1},
                    {PaymentOrder, -1, {}, 2, 0, 1},
                    {PaymentOrder, 120300, u"Реестр"_s, 3, 0, 1},
                    {CashOrder, 210100, u"ПКО"_s, 1, 1, 1}});
        store->Put(11, {u"CLS"_s, u"Name:s"_s, u"Options"_s},
                   {{120100, u"Контроль счета"_s, 2 | 16}, {120200, u"Контроль суммы"_s, 4 | 64}});
        store->Put(14,
                   {u"CTRL_PAGE"_s, u"CTRL_REF"_s, u"CTRL_NAME:s"_s, u"CTRL_ORDERBY"_s,
                    u"CTRL_OPTIONS"_s, u"CTRL_FIELD:s"_s, u"ID"_s, u"Enable"_s},
                   {{PaymentOrder, 120100, u"Контроль счета"_s, 1, 2 | 16, u"Сумма"_s, 1, 1}});
        // The budget list has nothing but a divider among its imports.
        store->Put(17,
                   {u"IE_Page"_s, u"IE_ID"_s, u"IE_Name:s"_s, u"IE_OrderBy"_s, u"DefaultExec:b"_s,
                    u"Enable"_s},
                   {{BudgetList, -1, {}, 1, false, 1}});
    }

    void Open() {
        section = MakeRef<TZepDocsLayout>();
        section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
        section->Execute(ModuleAction::Init, {});
        Activate(section->Form());
        section->Execute(ModuleAction::Primary, {});
    }
    ~DocsLayoutTest() override {
        if (section)
            section->Execute(ModuleAction::Done, {});
    }
    TStaticSet& Working(int kind) { return section->ssWorking[size_t(kind)]; }
    void ChooseInterface(const QString& code) {
        ASSERT_TRUE(section->ssInterfaces.Locate(u"Cls"_s, code));
    }
    QStringList Interfaces() {
        QStringList codes;
        section->ssInterfaces.ForEachRecord(
            [&] { codes << section->ssInterfaces[u"Cls"_s].AsString(); });
        return codes;
    }
    QList<int> Refs(int kind) {
        QList<int> refs;
        TStaticSet& set = Working(kind);
        set.ForEachRecord([&] { refs << section->Kind(kind).Ref.AsInteger(); });
        return refs;
    }
};

TEST_F(DocsLayoutTest, TheFilterListsTheInterfacesThatHaveRowsOnTheTab) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Interfaces(), (QStringList{u"00.12"_s}));
    EXPECT_EQ(Refs(dkControls), (QList<int>{120100}));
    // Codes read as the report administrator of their kind shows them, in its code mask.
    EXPECT_EQ(ColumnTexts(section->Grid(dkControls), u"CTRL_REF"), (QStringList{u"00.12.01"_s}));
    section->SetCurrentKind(dkDocuments);
    EXPECT_EQ(Interfaces(), (QStringList{u"00.12"_s, u"00.21"_s}));
    EXPECT_EQ(ColumnTexts(section->Grid(dkDocuments), u"RPRT_REPORT"),
              (QStringList{u"0012.01"_s, u"Разделитель"_s, u"0012.03"_s}));
    // A divider alone counts.
    section->SetCurrentKind(dkImports);
    EXPECT_EQ(Interfaces(), (QStringList{u"01.01"_s}));
    // A kind that nobody uses leaves every grid empty.
    section->SetCurrentKind(dkGenerations);
    EXPECT_TRUE(Interfaces().isEmpty());
    for (int kind = 0; kind < DetailKindCount; ++kind)
        EXPECT_TRUE(Working(kind).IsEmpty()) << kind;
    section->SetFilterDown(false);
    EXPECT_EQ(Interfaces(), (QStringList{u"00.12"_s, u"00.21"_s, u"01.01"_s, u"01.02"_s}));
}

TEST_F(DocsLayoutTest, ChoosingThreeDocumentsFillsTheCurrentRowAndAddsTwo) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    Working(dkDocuments).Append();
    QStringList offered;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Выбор документа");
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgInterfaces");
        offered = ColumnTexts(grid, u"CLS");
        SelectRows(grid, {0, 1, 2});
        SavePicture(dialog, u"SelectDialog"_s);
        Trigger(dialog, u"btOk");
    });
    section->SelectFromCatalog();
    // What the interface has already is not offered, nor what lies outside its range.
    EXPECT_EQ(offered, (QStringList{u"0012.02"_s, u"0012.04"_s, u"0012.05"_s}));
    EXPECT_EQ(Refs(dkDocuments), (QList<int>{120100, -1, 120300, 120200, 120400, 120500}));
    EXPECT_EQ(ColumnTexts(section->Grid(dkDocuments), u"DocName").last(), u"Опись");
}

TEST_F(DocsLayoutTest, APostNeedsAReferenceThatTheInterfaceDoesNotHaveYet) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    TStaticSet& docs = Working(dkDocuments);
    docs.Append();
    EXPECT_EQ(ErrorOf([&] { docs.Post(); }), u"Поле \"Код документа\" должно быть определено!");
    section->Kind(dkDocuments).Ref.SetValue(120100);
    EXPECT_EQ(ErrorOf([&] { docs.Post(); }),
              u"Значение поля \"Код документа\" должно быть уникальным!");
    docs.Cancel();
    // Dividers may repeat, and a divider row takes nothing but its order.
    section->AddDivider();
    EXPECT_EQ(Refs(dkDocuments), (QList<int>{120100, -1, 120300, -1}));
    EXPECT_FALSE(GridColumn(section->Grid(dkDocuments), u"RPRT_NAME").CellEditable());
    EXPECT_TRUE(GridColumn(section->Grid(dkDocuments), u"RPRT_ORDERBY").CellEditable());
    // Cells that cannot be edited are drawn in the button face colour.
    TCoolGrid& grid = section->Grid(dkDocuments);
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(Cell(grid, 3, u"RPRT_NAME").Look().color, face);
    EXPECT_EQ(Cell(grid, 0, u"DocName").Look().color, face);
    EXPECT_NE(Cell(grid, 0, u"RPRT_NAME").Look().color, face);
    // A deleted row's document may come back.
    ASSERT_TRUE(docs.Locate(u"RPRT_REPORT"_s, 120300));
    docs.Delete();
    docs.Append();
    section->Kind(dkDocuments).Ref.SetValue(120300);
    EXPECT_NO_THROW(docs.Post());
}

TEST_F(DocsLayoutTest, AControlFlagClearsItsPartnerAndUseFollowsTheFlags) {
    ASSERT_NO_FATAL_FAILURE(Open());
    TStaticSet& controls = Working(dkControls);
    EXPECT_TRUE(controls[u"Req"_s].AsBoolean());
    EXPECT_TRUE(controls[u"Opt"_s].AsBoolean());
    controls.Edit();
    controls[u"Check"_s].SetValue(true);
    EXPECT_FALSE(controls[u"Req"_s].AsBoolean());
    controls[u"Req"_s].SetValue(true);
    EXPECT_FALSE(controls[u"Check"_s].AsBoolean());
    controls[u"Req"_s].SetValue(false);
    controls[u"Pred"_s].SetValue(false);
    EXPECT_FALSE(controls[u"Opt"_s].AsBoolean());
    controls[u"NotCheck"_s].SetValue(true);
    controls.Post();
    EXPECT_EQ(controls[u"CTRL_OPTIONS"_s].AsInteger(), 128);
}

TEST_F(DocsLayoutTest, ACellThatIsWrittenAtOnceLeavesItsRowCurrent) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    Cell(section->Grid(dkDocuments), 2, u"DefaultExec").ClickCheck();
    EXPECT_EQ(store->Column(13, u"DefaultExec"_s), (QStringList{u"1"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(Working(dkDocuments)[u"RPRT_REPORT"_s].AsInteger(), 120300);
    EXPECT_EQ(section->Grid(dkDocuments).Records().CurrentRow(), 2);
}

TEST_F(DocsLayoutTest, AnInterfaceObjectThatNobodyServesShowsTheErrorAndNoFields) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetFilterDown(false);
    ChooseInterface(u"00.21"_s);
    dialogs.ExpectMessage(u"4E2B7BFF"_s);
    EXPECT_TRUE(section->InterfaceFields().isEmpty());
}

TEST_F(DocsLayoutTest, ARefusedWriteKeepsTheStoreAndTheEditsAndApplyingAgainWritesThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    TStaticSet& docs = Working(dkDocuments);
    docs.First();
    docs.Edit();
    docs[u"RPRT_NAME"_s].SetValue(u"Поручение банку"_s);
    docs.Post();
    section->SetCurrentKind(dkControls);
    Working(dkControls).Edit();
    Working(dkControls)[u"CTRL_NAME"_s].SetValue(u"Счет получателя"_s);
    Working(dkControls).Post();
    const auto before = store->sections;

    store->refuseWrites = true;
    EXPECT_EQ(ErrorOf([&] { section->UpdatesButton().ApplyUpdates(); }),
              u"Ошибка сохранения раскладки: База данных доступна только для чтения");
    EXPECT_EQ(store->sections, before);
    EXPECT_TRUE(section->UpdatesButton().isEnabled());

    store->refuseWrites = false;
    section->UpdatesButton().ApplyUpdates();
    EXPECT_EQ(store->commits, 1);
    EXPECT_FALSE(section->UpdatesButton().UpdatesPending());
    EXPECT_EQ(store->Column(13, u"RPRT_NAME"_s),
              (QStringList{u"Поручение банку"_s, QString(), u"Реестр"_s, u"ПКО"_s}));
    EXPECT_EQ(store->Column(14, u"CTRL_NAME"_s), (QStringList{u"Счет получателя"_s}));
    EXPECT_EQ(store->Get(14).Fields().Names(),
              (QStringList{u"CTRL_PAGE"_s, u"CTRL_REF"_s, u"CTRL_NAME"_s, u"CTRL_ORDERBY"_s,
                           u"CTRL_OPTIONS"_s, u"CTRL_FIELD"_s, u"ID"_s, u"Enable"_s}));
    // Kinds without edits are not written.
    EXPECT_EQ(store->sections.count(22), 0u);

    section->Execute(ModuleAction::Primary, {});
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    EXPECT_EQ(ColumnTexts(section->Grid(dkDocuments), u"RPRT_NAME").first(), u"Поручение банку");
}

TEST_F(DocsLayoutTest, TheOrderDialogMovesTwoSelectedRowsDownAsABlock) {
    ASSERT_NO_FATAL_FAILURE(Open());
    section->SetCurrentKind(dkDocuments);
    ChooseInterface(u"00.12"_s);
    dialogs.Handle([&](QWidget& dialog) {
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgTree");
        // The grid takes the height that the dialog gains.
        const int height = grid.height();
        dialog.resize(dialog.width(), dialog.height() + 200);
        QApplication::processEvents();
        EXPECT_EQ(grid.height(), height + 200);
        SelectRows(grid, {0, 1});
        SavePicture(dialog, u"fDocsOrder"_s);
        Trigger(dialog, u"tbDown");
        EXPECT_EQ(ColumnTexts(grid, u"DOC_REF"),
                  (QStringList{u"0012.03"_s, u"0012.01"_s, u"Разделитель"_s}));
        Trigger(dialog, u"btOk");
    });
    section->EditOrder();
    EXPECT_EQ(Refs(dkDocuments), (QList<int>{120300, 120100, -1}));
}

TEST_F(DocsLayoutTest, ADamagedSectionFailsTheLoadAndLeavesNothingToWrite) {
    store->sections[13] = QByteArray("1VDX\x10\0\0\0garbage", 12);
    section = MakeRef<TZepDocsLayout>();
    section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
    section->Execute(ModuleAction::Init, {});
    const QString error = ErrorOf([&] { section->Execute(ModuleAction::Primary, {}); });
    EXPECT_TRUE(error.startsWith(u"Раздел конфигурации 13 не прочитан"_s)) << error.toStdString();
    EXPECT_FALSE(Working(dkDocuments).Active());
    const auto before = store->sections;
    section->ApplyAll();
    EXPECT_EQ(store->sections, before);
}

struct TMoveCase {
    QList<int> selected; ///< Rows, from 0; empty moves the current one.
    int current;
    bool up;
    QString order;
};

TEST(MoveRecordsTest, RunsMoveAsABlockAndThePassedRowLandsOnTheOtherSide) {
    const TMoveCase cases[] = {
        {{0, 1, 2}, 0, false, u"DABCE"_s}, {{1, 2}, 1, true, u"BCADE"_s},
        {{}, 2, true, u"ACBDE"_s},         {{}, 4, false, u"ABCDE"_s},
        {{0, 2}, 0, false, u"BADCE"_s},    {{3, 4}, 3, false, u"ABCDE"_s},
    };
    for (const TMoveCase& test : cases) {
        TStaticSet set;
        set.AddField(u"Name"_s, TFieldType::String, 10);
        set.AddField(u"ORDERBY"_s, TFieldType::Integer);
        set.Open();
        for (int i = 0; i < 5; ++i)
            set.AppendRecord({QString(QChar(u'A' + i)), i + 1});
        set.SetIndexFieldNames(u"ORDERBY"_s);
        TOrderMove move{.OrderField = u"ORDERBY"_s, .Up = test.up};
        for (const int row : test.selected)
            move.Selected << set.BookmarkAt(row);
        set.SetRecNo(test.current + 1);
        const QString current = set[u"Name"_s].AsString();
        MoveRecords(set, move);
        QString order;
        set.ForEachRecord([&] { order += set[u"Name"_s].AsString(); });
        EXPECT_EQ(order, test.order) << test.order.toStdString();
        EXPECT_EQ(set[u"Name"_s].AsString(), current);
    }
}

} // namespace
} // namespace tessara::test
