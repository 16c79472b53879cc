#include "plugins/areaeditor/RegionsEditor.h"
#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/api/Registry.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "plugins/areaeditor/ComplectSelect.h"
#include "plugins/areaeditor/FormatEditor.h"
#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/NamingDlg.h"
#include "plugins/areaeditor/VariantEdit.h"
#include "scriptedit/CustomEditor.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace tessara::test {
namespace {

using namespace areaeditor;
using host::TZepHostWindow;

const QString Base = u"%root%\\Объекты\\Документы\\Настройки\\ФорматыОбластей"_s;
const QString Complects = Base + u"\\0001\\Комплекты"_s;
const QString Header = Complects + u"\\Основной\\Шапка"_s;

QStringList Texts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

QStringList TopTexts(const QTreeWidget& tree) {
    return Texts(tree.invisibleRootItem());
}

QTreeWidgetItem* Item(QTreeWidget& tree, const QStringList& path) {
    QTreeWidgetItem* item = tree.invisibleRootItem();
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            if (item->child(i)->text(0) == text)
                next = item->child(i);
        }
        if (!next)
            RaiseNotFound(text);
        item = next;
    }
    return item;
}

/// The host's registry, whose branch fails every read of a node below `failing` once it is set.
class TFailingKey : public TInterfacedObject<IRegistryKey> {
public:
    explicit TFailingKey(Ref<IRegistryKey> key) : m_key(std::move(key)) {}
    Ref<IRegistryNode> OpenNode(const QString& path) const override {
        if (!failing.isEmpty() && path.startsWith(failing, Qt::CaseInsensitive))
            throw Exception(u"Нет связи с сервером реестра"_s);
        return m_key->OpenNode(path);
    }
    Ref<IRegistryNode> NodeById(int id) const override { return m_key->NodeById(id); }
    QStringList TopNames() const override { return m_key->TopNames(); }
    std::vector<TRegistryNodeRow> NodeRows() const override { return m_key->NodeRows(); }
    Ref<IStream> NodeTable() const override { return m_key->NodeTable(); }
    void Refresh() override { m_key->Refresh(); }

    QString failing;

private:
    Ref<IRegistryKey> m_key;
};

class TFailingRegistry : public TInterfacedObject<IRegistry> {
public:
    explicit TFailingRegistry(Ref<IRegistry> registry)
        : m_registry(std::move(registry)), key(MakeRef<TFailingKey>(m_registry->Key())) {}
    Ref<IRegistryKey> Key(const QString&) override { return key; }
    QStringList Users() override { return {}; }
    void DeleteUser(const QString&) override {}
    QStringList Info() override { return {}; }
    void StartTransaction() override { m_registry->StartTransaction(); }
    void StartReading() override { m_registry->StartReading(); }
    void Commit() override { m_registry->Commit(); }
    void Rollback() override { m_registry->Rollback(); }

private:
    Ref<IRegistry> m_registry;

public:
    Ref<TFailingKey> key;
};

class RegionsEditorTest : public WindowTest {
protected:
    void Open(bool appFlag = false) {
        if (appFlag)
            qputenv("Tovena.AppFlags", "1");
        else
            qunsetenv("Tovena.AppFlags");
        window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(3));
        Settle();
        frame = &Find<TfrmInterfaceFrame>(*window->CurrentPage(), u"frmInterfaceFrame1");
        if (frame->Tree().topLevelItemCount() == 0)
            frame->Open();
    }
    void TearDown() override {
        window.reset();
        qunsetenv("Tovena.AppFlags");
    }
    void Select(const QStringList& path) {
        frame->Tree().setCurrentItem(Item(frame->Tree(), path));
    }
    bool Enabled(QStringView name) { return Find<QAction>(*frame, name).isEnabled(); }
    IRegistryNode& Node(const QString& path) {
        m_node = registry->Key()->OpenNode(path);
        return *m_node;
    }

    Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    std::unique_ptr<TZepHostWindow> window;
    TfrmInterfaceFrame* frame = nullptr;

private:
    Ref<IRegistryNode> m_node;
};

TEST_F(RegionsEditorTest, TheActiveComplectShowsAsATreeAndMissingComplectsAreTold) {
    Open();
    QComboBox& documents = frame->Documents();
    QStringList items;
    for (int i = 0; i < documents.count(); ++i)
        items << documents.itemText(i);
    EXPECT_EQ(items, (QStringList{u"[0001] Платежное поручение"_s, u"[0002] Счет-фактура"_s,
                                  u"[0007] Акт сверки взаимных расчетов"_s, u"0450"_s}));
    EXPECT_EQ(frame->TreeBox().title(), u" [Активный комплект: Основной] ");
    EXPECT_EQ(TopTexts(frame->Tree()), (QStringList{u"Шапка"_s, u"Реквизиты"_s}));
    QTreeWidgetItem* header = Item(frame->Tree(), {u"Шапка"_s});
    EXPECT_EQ(Texts(header), (QStringList{u"--- По умолчанию ---"_s, u"1. Бюджетный"_s,
                                          u"2. Валютный,НеСрочный"_s, u"Казначейский"_s}));
    EXPECT_EQ(header->child(3)->icon(0).name(), u"dialog-warning");
    EXPECT_EQ(header->child(1)->icon(0).name(), u"view-filter");
    EXPECT_EQ(header->child(0)->icon(0).name(), u"go-home");

    // The region's rows: heading, format and its macros, the single blank kept.
    Select({u"Шапка"_s, u"--- По умолчанию ---"_s, u"Плательщик"_s});
    QStringList rows;
    for (TProperty* row : frame->Inspector().Properties())
        rows << row->Name();
    EXPECT_EQ(rows, (QStringList{u"Формат области"_s, u"Формат"_s, u"ИНН"_s, u"Пробел"_s}));
    EXPECT_EQ(frame->Inspector().FindProp(u"Пробел"_s)->Value(), u" ");
    EXPECT_TRUE(frame->Inspector().FindProp(u"Формат"_s)->EditStyle().testFlag(ebsEllipsis));

    // A document type without an active complect shows nothing that could be edited.
    dialogs.ExpectMessage(u"Для документа 0002 не задан активный комплект"_s)
        .ExpectMessage(u"Для документа 0002 не задан активный комплект"_s);
    Choose(documents, u"[0002] Счет-фактура"_s);
    EXPECT_EQ(frame->Tree().topLevelItemCount(), 0);
    EXPECT_FALSE(Enabled(u"tbAddGroup"));
    frame->Open();
    EXPECT_TRUE(dialogs.IsDone());

    // The system complect without the flag: nothing can be changed.
    Choose(documents, u"[0007] Акт сверки взаимных расчетов"_s);
    frame->Open();
    EXPECT_EQ(frame->TreeBox().title(), u" [Активный комплект: Системный] ");
    Select({u"Шапка"_s, u"--- По умолчанию ---"_s, u"Организация"_s});
    for (QStringView name :
         {u"tbAddGroup", u"tbAddVar", u"tbAddReg", u"tbDel", u"tbCopyCrit", u"tbRename", u"tbUp",
          u"tbDown", u"tbAddMacro", u"tbDelMacro", u"tbRenameSub", u"tbFunctEdit", u"tbCritEdit"})
        EXPECT_FALSE(Enabled(name)) << name.toString().toStdString();
    EXPECT_TRUE(Enabled(u"tbComplSelect"));
    EXPECT_TRUE(frame->Inspector().FindProp(u"Формат"_s)->ReadOnly());
    EXPECT_FALSE(frame->Inspector().FindProp(u"Формат"_s)->EditStyle().testFlag(ebsEllipsis));
    EXPECT_FALSE(Find<QAction>(*frame, u"tbAddGroup").isVisible());
    EXPECT_FALSE(Find<QAction>(*frame, u"tbExportRegions").isVisible());
}

TEST_F(RegionsEditorTest, TheCriteriaButtonFollowsTheVariantAndEditsItsCriteria) {
    Open();
    Select({u"Шапка"_s, u"1. Бюджетный"_s});
    QToolButton& button = frame->CriteriaButton();
    Settle();
    ASSERT_TRUE(button.isVisible());
    const QRect row = frame->Tree().visualItemRect(frame->Tree().currentItem());
    EXPECT_EQ(button.height(), row.height());
    EXPECT_EQ(button.width(), button.height());
    EXPECT_EQ(button.y(), row.y());

    dialogs.Handle([](QWidget& dialog) {
        auto& pick = dynamic_cast<TfrmVariantEdit&>(dialog);
        EXPECT_EQ(pick.windowTitle(), u"Бюджетный");
        pick.List().setCurrentItem(pick.List().topLevelItem(2)); // Срочный
        pick.CycleCurrent();
        pick.CycleCurrent();
        EXPECT_EQ(pick.windowTitle(), u"Бюджетный,НеСрочный");
        pick.accept();
    });
    button.click();
    EXPECT_EQ(frame->Tree().currentItem()->text(0), u"1. Бюджетный,НеСрочный");
    EXPECT_EQ(Node(Header + u"\\Вариант01"_s).Entry(u"Критерии"_s)->AsString(),
              u"Бюджетный,НеСрочный");

    Select({u"Шапка"_s, u"--- По умолчанию ---"_s});
    Settle();
    EXPECT_FALSE(button.isVisible());
}

TEST_F(RegionsEditorTest, StructureChangesReachEveryVariantAndRefuseBadNames) {
    Open(true);
    // A group: bad names are asked again.
    dialogs.Enter(u"  "_s)
        .ExpectMessage(u"Недопустимое имя узла \"  \""_s)
        .Enter(u"А\\Б"_s)
        .ExpectMessage(u"Недопустимое имя"_s)
        .Enter(u"шапка"_s)
        .ExpectMessage(u"Имена групп должны быть различны"_s)
        .Enter(u"НоваяГруппа"_s);
    Trigger(*frame, u"tbAddGroup");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Texts(Item(frame->Tree(), {u"НоваяГруппа"_s})),
              QStringList{u"--- По умолчанию ---"_s});
    EXPECT_TRUE(Node(Complects + u"\\Основной\\НоваяГруппа\\Вариант00"_s).Exists());
    EXPECT_FALSE(Node(Complects + u"\\Основной\\А"_s).Exists());

    // A variant through the criteria list.
    Select({u"НоваяГруппа"_s});
    dialogs.Handle([](QWidget& dialog) {
        auto& pick = dynamic_cast<TfrmVariantEdit&>(dialog);
        pick.CycleCurrent(); // Бюджетный required
        pick.accept();
    });
    Trigger(*frame, u"tbAddVar");
    EXPECT_EQ(frame->Tree().currentItem()->text(0), u"1. Бюджетный");
    EXPECT_EQ(
        Node(Complects + u"\\Основной\\НоваяГруппа\\Вариант01"_s).Entry(u"Критерии"_s)->AsString(),
        u"Бюджетный");

    // A region goes into every variant of its group.
    Select({u"Шапка"_s, u"1. Бюджетный"_s});
    dialogs.Enter(u"Итого"_s);
    Trigger(*frame, u"tbAddReg");
    for (const QString& variant : {u"Вариант00"_s, u"Вариант01"_s, u"Вариант02"_s, u"Вариант03"_s})
        EXPECT_TRUE(Node(Header + u'\\' + variant + u"\\Итого"_s).Exists())
            << variant.toStdString();
    EXPECT_EQ(Texts(Item(frame->Tree(), {u"Шапка"_s, u"Казначейский"_s})).last(), u"Итого");

    // Renaming a region changes its own variant only; deleting one removes it everywhere.
    Select({u"Шапка"_s, u"Казначейский"_s, u"Итого"_s});
    dialogs.Enter(u"Всего"_s);
    Trigger(*frame, u"tbRename");
    EXPECT_TRUE(Node(Header + u"\\Вариант03\\Всего"_s).Exists());
    EXPECT_TRUE(Node(Header + u"\\Вариант00\\Итого"_s).Exists());
    Select({u"Шапка"_s, u"1. Бюджетный"_s, u"Итого"_s});
    dialogs.Answer(Button::Yes, u"Вы уверены, что хотите удалить область \"Итого\""_s);
    Trigger(*frame, u"tbDel");
    EXPECT_FALSE(Node(Header + u"\\Вариант00\\Итого"_s).Exists());
    EXPECT_FALSE(Node(Header + u"\\Вариант02\\Итого"_s).Exists());
    EXPECT_TRUE(Node(Header + u"\\Вариант03\\Всего"_s).Exists());

    // Moving swaps names with the neighbour; the default never moves.
    Select({u"Шапка"_s, u"1. Бюджетный"_s});
    Trigger(*frame, u"tbUp");
    EXPECT_EQ(Node(Header + u"\\Вариант01"_s).Entry(u"Критерии"_s)->AsString(), u"Бюджетный");
    Trigger(*frame, u"tbDown");
    EXPECT_EQ(Node(Header + u"\\Вариант02"_s).Entry(u"Критерии"_s)->AsString(), u"Бюджетный");
    EXPECT_EQ(Node(Header + u"\\Вариант01"_s).Entry(u"Критерии"_s)->AsString(),
              u"Валютный,НеСрочный");
    EXPECT_EQ(frame->Tree().currentItem()->text(0), u"2. Бюджетный");

    // A copy brings its regions and their values.
    Trigger(*frame, u"tbCopyCrit");
    EXPECT_EQ(Node(Header + u"\\Вариант04\\Плательщик"_s).Entry(u"Пробел"_s)->AsString(), u" ");
    EXPECT_EQ(frame->Tree().currentItem()->text(0), u"4. Бюджетный");

    // The default variant cannot be deleted.
    Select({u"Шапка"_s, u"--- По умолчанию ---"_s});
    EXPECT_FALSE(Enabled(u"tbDel"));
}

TEST_F(RegionsEditorTest, MacrosAreAddedRenamedAndDeletedWithTheirChecks) {
    Open();
    Select({u"Шапка"_s, u"--- По умолчанию ---"_s, u"Получатель"_s});
    const QString region = Header + u"\\Вариант00\\Получатель"_s;
    dialogs.Enter(u"счет"_s)
        .ExpectMessage(u"Нельзя задать две подстановки\n с одинаковыми именами"_s)
        .Enter(u"Макрос1"_s);
    Trigger(*frame, u"tbAddMacro");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Node(region).EntryNames().contains(u"Макрос1"_s));
    TObjectInspector& inspector = frame->Inspector();
    // The new row takes what is typed at once.
    Settle();
    EXPECT_EQ(inspector.Current(), inspector.FindProp(u"Макрос1"_s));
    ASSERT_TRUE(window->focusWidget());
    EXPECT_TRUE(inspector.isAncestorOf(window->focusWidget()) ||
                window->focusWidget() == &inspector);
    Type(*window, u"улица\n"_s);
    EXPECT_EQ(Node(region).Entry(u"Макрос1"_s)->AsString(), u"улица");
    inspector.SetCurrent(*inspector.FindProp(u"Макрос1"_s));

    dialogs.Enter(u"ФОРМАТ"_s).ExpectMessage(u"[Exception]"_s);
    Trigger(*frame, u"tbRenameSub");
    dialogs.Enter(u"  "_s).ExpectMessage(u"[Exception]"_s);
    Trigger(*frame, u"tbRenameSub");
    EXPECT_TRUE(dialogs.IsDone());
    dialogs.Enter(u"Город"_s);
    Trigger(*frame, u"tbRenameSub");
    EXPECT_TRUE(Node(region).EntryNames().contains(u"Город"_s));
    EXPECT_FALSE(Node(region).EntryNames().contains(u"Макрос1"_s));

    // Typing into a row writes the region's value.
    inspector.FindProp(u"Город"_s)->EnterValue(u"Москва"_s);
    EXPECT_EQ(Node(region).Entry(u"Город"_s)->AsString(), u"Москва");

    inspector.SetCurrent(*inspector.FindProp(u"Город"_s));
    dialogs.Answer(Button::Yes, u"Удалить подстановку \"Город\""_s);
    Trigger(*frame, u"tbDelMacro");
    EXPECT_FALSE(Node(region).EntryNames().contains(u"Город"_s));
    EXPECT_FALSE(inspector.FindProp(u"Город"_s));
}

TEST_F(RegionsEditorTest, ComplectsAreCopiedRenamedActivatedExportedAndImportedBack) {
    Open();
    const QString file = TempPath(u"Основной.xml"_s);
    dialogs.Handle([&](QWidget& dialog) {
        auto& complects = dynamic_cast<TfrmComplectSelect&>(dialog);
        EXPECT_EQ(complects.windowTitle(), u"Комплекты настроек");
        QTreeWidget& list = complects.List();
        ASSERT_EQ(list.topLevelItemCount(), 2);
        EXPECT_EQ(list.topLevelItem(0)->text(1), u"Системный");
        EXPECT_EQ(list.topLevelItem(1)->text(1), u"Активный");

        complects.Select(u"Системный"_s);
        complects.Copy();
        EXPECT_EQ(complects.Selected(), u"НовыйКомплект1");
        EXPECT_FALSE(Node(Complects + u"\\НовыйКомплект1"_s).Entry(u"Системный"_s)->AsBoolean());

        // A taken name is refused and the editor opens again on the same item, holding what
        // was typed, while the item keeps its name.
        dialogs.ExpectMessage(u"Имена комплектов должны быть различны"_s);
        complects.Renamed(list.currentItem(), u"Основной"_s);
        Settle();
        EXPECT_EQ(complects.Selected(), u"НовыйКомплект1");
        const auto* editor = qobject_cast<QLineEdit*>(list.indexWidget(list.currentIndex()));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), u"Основной");
        EXPECT_EQ(list.currentItem()->text(0), u"НовыйКомплект1");
        dialogs.ExpectMessage(u"Недопустимое имя"_s);
        complects.Renamed(list.currentItem(), u"А\\Б"_s);
        Settle();
        // Escape gives the edit up, and the complect keeps its name.
        auto* last = qobject_cast<QLineEdit*>(list.indexWidget(list.currentIndex()));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->text(), u"А\\Б");
        Press(*last, u"Escape");
        Settle();
        EXPECT_FALSE(list.indexWidget(list.currentIndex()));
        EXPECT_EQ(list.currentItem()->text(0), u"НовыйКомплект1");

        // The active complect stays active under its new name.
        complects.Select(u"Основной"_s);
        complects.Renamed(list.currentItem(), u"Главный"_s);
        EXPECT_EQ(Node(Complects).Entry(u"Активный"_s)->AsString(), u"Главный");

        complects.Select(u"Главный"_s);
        complects.Export(file);
        dialogs.Answer(Button::Yes, u"удалить комплект\nнастроек с именем \"Главный\""_s);
        complects.Delete();
        EXPECT_FALSE(Node(Complects + u"\\Главный"_s).Exists());
        complects.Import(file);
        complects.reject();
    });
    Trigger(*frame, u"tbComplSelect");
    EXPECT_TRUE(dialogs.IsDone());

    const QByteArray text = ReadFile(file);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<registry "
                                "version=\"1.1\">\r\n<delnode path=\"%root%"));
    EXPECT_TRUE(Node(Complects + u"\\Главный\\Шапка\\Вариант00\\Плательщик"_s).Exists());
    EXPECT_EQ(Node(Complects + u"\\Главный\\Шапка\\Вариант00\\Плательщик"_s)
                  .Entry(u"Пробел"_s)
                  ->AsString(),
              u" ");
    EXPECT_TRUE(Node(Complects + u"\\НовыйКомплект1"_s).Exists());
    EXPECT_FALSE(Node(u"%root%\\ПротоколыИмпорта_Авто"_s).ChildNames().isEmpty() &&
                 Node(u"ПротоколыИмпорта_Авто"_s).ChildNames().isEmpty());
    EXPECT_EQ(frame->TreeBox().title(), u" [Активный комплект: Главный] ");
    EXPECT_EQ(TopTexts(frame->Tree()), (QStringList{u"Шапка"_s, u"Реквизиты"_s}));

    // A damaged file stops the import and changes nothing.
    const QString damaged = WriteTempFile(u"bad.xml"_s, "<registry><node name=\"x\"></registry>");
    dialogs.Handle([&](QWidget& dialog) {
        auto& complects = dynamic_cast<TfrmComplectSelect&>(dialog);
        EXPECT_THROW(complects.Import(damaged), Exception);
        EXPECT_EQ(complects.List().topLevelItemCount(), 3);
        complects.Select(u"НовыйКомплект1"_s);
        dialogs.Answer(Button::Yes,
                       u"сделать активным\nкомплект настроек с именем \"НовыйКомплект1\""_s);
        complects.Activate();
        EXPECT_EQ(Node(Complects).Entry(u"Активный"_s)->AsString(), u"НовыйКомплект1");
        EXPECT_EQ(complects.List().currentItem()->text(1), u"Активный");
        complects.reject();
    });
    Trigger(*frame, u"tbComplSelect");
    EXPECT_EQ(frame->TreeBox().title(), u" [Активный комплект: НовыйКомплект1] ");
}

TEST_F(RegionsEditorTest, TheFormatEditorCompletesAndEditsTheCallAtTheCaret) {
    const TFunctionsDescriptions functions;
    TFormatContext context{
        .Region = u"Плательщик"_s, .Macros = {u"ИНН"_s}, .Functions = &functions};
    TfrmFormatEditor editor(u"{ СКЛЕЙ|Имя|{ТРИМ|{@|А|Б}}|Фамилия}"_s,
                            u"Строка формата области [Плательщик.Формат]"_s, context);
    Activate(editor);
    auto& ae = editor.Editor();

    // After "{" and a blank: the macros and the templates.
    ae.SetText(u"{ "_s);
    ae.SetCaretXY(2, 0);
    TSafeStringList items;
    ae.OnDropDownList(ae, items);
    ASSERT_GE(items.Count(), 20);
    EXPECT_EQ(items[0], u"ИНН");
    const int glue = items.IndexOf(u"СКЛЕЙ|Строка|Разделитель|Строка (Слкейка строк)"_s);
    ASSERT_GE(glue, 0);
    ae.OnCloseUpList(ae, items, glue);
    EXPECT_EQ(editor.Result(), u"{ СКЛЕЙ|||");
    EXPECT_EQ(ae.CaretX(), 8);
    TSafeStringList plain;
    ae.SetCaretXY(0, 0);
    ae.OnDropDownList(ae, plain);
    EXPECT_EQ(plain.Count(), 4);

    // The context menu on the first argument edits the whole outer call.
    ae.SetText(u"x {СКЛЕЙ|Имя|{ТРИМ|{@|А|Б}}|Фамилия} y"_s);
    ae.SetCaretXY(10, 0);
    editor.PrepareMenu();
    EXPECT_TRUE(editor.EditItem().isEnabled());
    EXPECT_EQ(editor.EditItem().text(), u"Редактировать функцию {СКЛЕЙ}");
    QStringList seen;
    editor.RunFunction = [&](const QString& name,
                             const QStringList* args) -> std::optional<QString> {
        EXPECT_EQ(name, u"СКЛЕЙ");
        seen = *args;
        return u"{СКЛЕЙ|1|2|3}"_s;
    };
    editor.EditCall();
    EXPECT_EQ(seen, (QStringList{u"Имя"_s, u"{ТРИМ|{@|А|Б}}"_s, u"Фамилия"_s}));
    EXPECT_EQ(editor.Result(), u"x {СКЛЕЙ|1|2|3} y");

    // A call that no "}" closes, and an unknown name, are not offered.
    ae.SetText(u"{СКЛЕЙ|a|b"_s);
    ae.SetCaretXY(3, 0);
    editor.PrepareMenu();
    EXPECT_FALSE(editor.EditItem().isEnabled());
    ae.SetText(u"{ФСУМ|1|2}"_s);
    ae.SetCaretXY(3, 0);
    editor.PrepareMenu();
    EXPECT_FALSE(editor.EditItem().isEnabled());
    EXPECT_EQ(editor.EditItem().text(), u"Редактировать");

    // Escape cancels the editor, as in the other dialogs.
    editor.show();
    QTest::keyClick(&ae, Qt::Key_Escape);
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(RegionsEditorTest, TheFunctionEditorShowsDeclaredAndSurplusRows) {
    const TFunctionsDescriptions functions;
    const QStringList eight{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
    TfrmFunctionEditor split(*functions.Find(u"РАЗБИТЬ"), &eight, u"Функция "_s,
                             {.Functions = &functions});
    const QList<TProperty*> rows = split.Inspector().Properties();
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0]->Name(), u"Имя детали");
    EXPECT_EQ(rows[5]->Tag(), 3);
    EXPECT_EQ(rows[6]->Tag(), 4);
    EXPECT_FALSE(rows[7]->ReadOnly());
    EXPECT_EQ(split.RowHint(*rows[7]), functions.Find(u"РАЗБИТЬ")->Params.back().Description);
    split.RowClicked(*rows[7], 5);
    EXPECT_EQ(split.Inspector().Properties().size(), 7);
    split.RowClicked(*split.Inspector().Properties()[5], 5);
    EXPECT_EQ(split.Inspector().Properties().size(), 8);
    EXPECT_EQ(split.Call(), u"{РАЗБИТЬ|1|2|3|4|5|6|7|}");

    const QStringList four{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    TfrmFunctionEditor glue(*functions.Find(u"СКЛЕЙ"), &four, u"Функция "_s,
                            {.Functions = &functions});
    EXPECT_EQ(glue.windowTitle(), u"Функция [СКЛЕЙ]");
    const QList<TProperty*> glueRows = glue.Inspector().Properties();
    ASSERT_EQ(glueRows.size(), 4);
    EXPECT_TRUE(glueRows[3]->ReadOnly());
    EXPECT_EQ(glue.RowHint(*glueRows[1]), functions.Find(u"СКЛЕЙ")->Params[1].Description);
    glue.resize(600, 400);
    Activate(glue);
    EXPECT_EQ(glue.Inspector().SplitPosition(), qRound(glue.Inspector().width() / 3.0));
}

TEST_F(RegionsEditorTest, TheNamingDialogAddsPathsAndTheMask) {
    const Ref<IDereferenceMapper> info = CreateObject<IDereferenceMapper>(CLASS_DereferenceMapper);
    TNamingDlg dialog(*info, false);
    Activate(dialog);
    QTreeWidget& tree = dialog.Tree();
    QTreeWidgetItem* root = Item(tree, {u"КФСР"_s});
    tree.expandItem(root);
    EXPECT_TRUE(Texts(root).contains(u"Код"_s) && Texts(root).contains(u"Имя"_s));
    tree.setCurrentItem(root);
    dialog.Add();
    EXPECT_EQ(dialog.Chosen().count(), 0);
    tree.setCurrentItem(Item(tree, {u"КФСР"_s, u"Код"_s}));
    EXPECT_EQ(dialog.Status().currentMessage(), info->Description(u"КФСР.Код"_s));
    dialog.Add();
    tree.setCurrentItem(Item(tree, {u"КФСР"_s, u"Имя"_s}));
    dialog.Add();
    dialog.Mask().setText(u"%s"_s);
    EXPECT_EQ(dialog.Result(), u"КФСР.Код,КФСР.Имя,@%s");
    dialog.Chosen().setCurrentRow(1);
    dialog.Move(-1);
    EXPECT_EQ(dialog.Chosen().item(0)->text(), u"КФСР.Имя");
    EXPECT_EQ(dialog.Chosen().currentRow(), 0);
    dialog.RemoveAll();
    EXPECT_EQ(dialog.Result(), u"@%s");

    // A root named "Код" may be chosen; "<<" takes it and every node below the roots made so far.
    tree.setCurrentItem(Item(tree, {u"Код"_s}));
    dialog.Add();
    EXPECT_EQ(dialog.Chosen().count(), 1);
    dialog.AddAll();
    QStringList all;
    for (int i = 0; i < dialog.Chosen().count(); ++i)
        all << dialog.Chosen().item(i)->text();
    EXPECT_TRUE(all.contains(u"Код"_s));
    EXPECT_TRUE(all.contains(u"КФСР.Код"_s));
    EXPECT_FALSE(all.contains(u"КФСР"_s));
}

TEST_F(RegionsEditorTest, AnEditedFormatAndAMacroOfTheFormatEditorAreWrittenToTheRegion) {
    Open();
    Select({u"Шапка"_s, u"--- По умолчанию ---"_s, u"Плательщик"_s});
    const QString region = Header + u"\\Вариант00\\Плательщик"_s;
    TFormatContext seen;
    frame->EditFormat = [&](const QString& text, const QString& title,
                            const TFormatContext& context) -> std::optional<QString> {
        EXPECT_EQ(title, u"Строка формата области [Плательщик.Формат]");
        EXPECT_TRUE(text.startsWith(u"{СКЛЕЙ|"_s));
        seen = context;
        return u"{ТРИМ|{ИНН}}"_s;
    };
    TProperty& format = *frame->Inspector().FindProp(u"Формат"_s);
    frame->Params().EditRow(format);
    EXPECT_EQ(Node(region).Entry(u"Формат"_s)->AsString(), u"{ТРИМ|{ИНН}}");
    EXPECT_EQ(seen.Macros, (QStringList{u"ИНН"_s, u"Пробел"_s}));

    // The format editor's macro item edits the macro's own value in the region.
    TfrmFormatEditor editor(u"{ТРИМ|{ИНН}}"_s, u"Строка формата области [Плательщик.Формат]"_s,
                            seen);
    editor.RunNested = [](const QString& text, const QString& title) -> std::optional<QString> {
        EXPECT_EQ(title, u"Строка формата области [Плательщик.ИНН]");
        return text + u"!"_s;
    };
    editor.Editor().SetCaretXY(8, 0);
    editor.PrepareMenu();
    EXPECT_EQ(editor.EditItem().text(), u"Редактировать макроподстановку {ИНН}");
    editor.EditCall();
    EXPECT_EQ(Node(region).Entry(u"ИНН"_s)->AsString(),
              u"{ФОРМАТИНН|{@|Плательщик|Организации.ИНН}}!");
    EXPECT_EQ(frame->Inspector().FindProp(u"ИНН"_s)->Value(),
              u"{ФОРМАТИНН|{@|Плательщик|Организации.ИНН}}!");
}

TEST_F(RegionsEditorTest, AFailedRebuildShowsItsErrorAndLeavesOnlyTheComplectChoice) {
    Open(true);
    const Ref failing = MakeRef<TFailingRegistry>(registry);
    frame->Initialize(failing, u"0001=Платежное"_s, true, nullptr);
    frame->Open();
    ASSERT_EQ(frame->Tree().topLevelItemCount(), 2);
    failing->key->failing = Complects + u"\\Основной"_s;
    dialogs.ExpectMessage(u"Нет связи с сервером реестра"_s);
    frame->Reload();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(frame->Tree().topLevelItemCount(), 0);
    for (QStringView name : {u"tbAddGroup", u"tbAddVar", u"tbAddReg", u"tbDel", u"tbRename"})
        EXPECT_FALSE(Enabled(name)) << name.toString().toStdString();
    EXPECT_TRUE(Enabled(u"tbComplSelect"));
}

TEST_F(RegionsEditorTest,
       TheFlagIsReadAgainOnADoubleClickAndTheRegionsExportStartsWithItsDeletion) {
    Open();
    EXPECT_FALSE(Find<QAction>(*frame, u"tbAddGroup").isVisible());
    qputenv("Tovena.AppFlags", "1");
    DoubleClick(Find<QToolBar>(*frame, u"tbMain"), {2, 2});
    EXPECT_TRUE(Find<QAction>(*frame, u"tbAddGroup").isVisible());

    const QString file = TempPath(u"regions.xml"_s);
    dialogs.ExpectMessage(u"Экспорт успешно завершен"_s);
    frame->DoExport(file);
    const QByteArray text = ReadFile(file);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<registry"));
    const qsizetype deletion = text.indexOf("<delnode path=\"%root%\\");
    const qsizetype node = text.indexOf("<node ");
    EXPECT_GT(deletion, 0);
    EXPECT_GT(node, deletion);
    EXPECT_FALSE(text.contains("\xc7\xe5\xef\\")); // the host's root name
}

TEST_F(RegionsEditorTest, TheSectionNamesTheServiceThatTheProjectLacks) {
    EXPECT_EQ(TfrmEditor::DocumentTypeEntry(u"7"_s, u"Акт"_s), u"0007=Акт");
    EXPECT_EQ(TfrmEditor::DocumentTypeEntry(u"12345"_s, u"Б"_s), u"12345=Б");
    const Ref section = MakeRef<TfrmEditor>();
    section->SetProject(MakeRef<TFailingRegistry>(registry));
    try {
        section->Execute(ModuleAction::Init, {});
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(u"DecoratedProjectSectionInit"));
        EXPECT_TRUE(error.Message().contains(u"TfrmEditor"));
        EXPECT_TRUE(error.Message().contains(u"IQueryManager"));
    }
}

TEST_F(RegionsEditorTest, TabFollowsTheLayoutOfTheSectionAndItsDialogs) {
    const TFunctionsDescriptions functions;
    const TFormatContext context{.Region = u"Плательщик"_s, .Functions = &functions};
    const Ref<IDereferenceMapper> info = CreateObject<IDereferenceMapper>(CLASS_DereferenceMapper);
    const QStringList arguments{u"a"_s, u"b"_s, u"c"_s};
    struct TCase {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        QStringList chain;
    };
    const TCase cases[] = {
        {"naming",
         [&] { return std::make_unique<TNamingDlg>(*info, false); },
         {u"lbCode"_s, u"BtnAdd"_s, u"BtnAddAll"_s, u"BtnDel"_s, u"BtnDelAll"_s, u"treeCodes"_s,
          u"DerefMask"_s, u"tbMaskHelp"_s, u"BtnOk"_s, u"BtnCancel"_s}},
        {"format string",
         [&] {
             return std::make_unique<TfrmFormatEditor>(
                 u"{ТРИМ|1}"_s, u"Строка формата области [Плательщик.Формат]"_s, context);
         },
         // The editor keeps Tab for the text.
         {u"aeMain"_s, u"(keeps Tab)"_s}},
        {"function call",
         [&] {
             return std::make_unique<TfrmFunctionEditor>(*functions.Find(u"СКЛЕЙ"), &arguments,
                                                         u"Функция "_s, context);
         },
         {u"mFunctionDescription"_s, u"oiFunctionParams"_s}},
        {"criteria",
         [] {
             return std::make_unique<TfrmVariantEdit>(QStringList{u"А"_s, u"Б"_s}, u"А"_s);
         },
         {u"lvCriteria"_s, u"btOk"_s, u"btCancel"_s}},
        {"complects",
         [&] { return std::make_unique<TfrmComplectSelect>(registry, Complects); },
         {u"lvComplects"_s, u"btClose"_s}},
    };
    for (const TCase& entry : cases) {
        const std::unique_ptr<QWidget> dialog = entry.make();
        Activate(*dialog);
        EXPECT_EQ(TabOrder(*dialog), entry.chain) << entry.window;
    }
    // The section's page: the tree, the parameters, on to the host's own tree and back through
    // the document types, never the page itself.
    Open();
    frame->Tree().setFocus();
    EXPECT_EQ(TabOrder(*window),
              (QStringList{u"tvTree"_s, u"oiParams"_s, u"tvWorkplaces"_s, u"cbDocs"_s}));
}

} // namespace
} // namespace tessara::test
