#include "plugins/farregedit/RegEdit.h"
#include "columnedit/TableDialogs.h"
#include "framework/sections/ProjectSection.h"
#include "host/client/MainWindow.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/GridView.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "plugins/farregedit/RegDialogs.h"
#include "support/DialogScript.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>

namespace tessara::test {
namespace {

using namespace farregedit;

/// The registry editor on the page "Реестр сервера" of the seeded host.
class RegEditTest : public WindowTest {
protected:
    void SetUp() override {
        window = std::make_unique<host::TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(2));
        tree = &Find<QTreeWidget>(*window, u"tvNodes");
        grid = &Find<TCoolGrid>(*window, u"cgEntries");
        registry = As<IRegistry>(Ref<IUnknown>(&window->Project()));
        key = registry->Key();
    }
    void TearDown() override {
        dialogs.CancelAll();
        window.reset();
    }

    /// Opens the parents and clicks the node, as the user does.
    void Select(const QString& path) {
        QTreeWidgetItem* item = nullptr;
        for (const QString& name : path.split(u'\\')) {
            if (item)
                item->setExpanded(true);
            QTreeWidgetItem* found = nullptr;
            const int count = item ? item->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem* child = item ? item->child(i) : tree->topLevelItem(i);
                if (child->text(0) == name)
                    found = child;
            }
            ASSERT_TRUE(found) << path.toStdString();
            item = found;
        }
        tree->scrollToItem(item);
        Click(*tree->viewport(), tree->visualItemRect(item).center());
        ASSERT_EQ(tree->currentItem(), item);
    }
    int Row(const QString& name) { return ColumnTexts(*grid, u"Name").indexOf(name); }
    QString Value(const QString& name) { return Cell(*grid, Row(name), u"clValue").Text(); }
    Ref<IRegistryNode> Node(const QString& path) { return key->OpenNode(path); }
    QStringList Children(QTreeWidgetItem* item) {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }
    void NewNode(const QString& name) {
        Press(*tree, u"Insert");
        Settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(name);
        Press(*editor, u"Return");
        Settle();
    }
    /// A new row, named or not, whose type is chosen from the type menu.
    void NewValue(const QString& name) {
        grid->setFocus();
        Press(*grid, u"Insert");
        if (!name.isEmpty())
            Cell(*grid, grid->DataSet()->RecNo() - 1, u"Name").Enter(name);
        Trigger(*window, u"miType1");
    }

    std::unique_ptr<host::TZepHostWindow> window;
    QTreeWidget* tree = nullptr;
    TCoolGrid* grid = nullptr;
    Ref<IRegistry> registry;
    Ref<IRegistryKey> key;
};

TEST_F(RegEditTest, ThePrintSettingsShowEveryTypeWithItsTextAndEditor) {
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), u"Зеп");
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    // A node's children are made when it first opens.
    const QStringList top = Children(tree->topLevelItem(0));
    ASSERT_TRUE(top.contains(u"Настройки"_s));
    QTreeWidgetItem* settings = tree->topLevelItem(0)->child(top.indexOf(u"Настройки"_s));
    EXPECT_EQ(settings->childCount(), 0);
    EXPECT_EQ(settings->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    Select(u"Зеп\\Настройки\\Печать"_s);
    EXPECT_EQ(Value(u"КоличествоКопий"_s), u"2");
    EXPECT_EQ(Value(u"ОтступСлева"_s), u"1,5");
    EXPECT_EQ(Value(u"Организация"_s), u"ООО «Северный ветер»");
    EXPECT_EQ(Value(u"Адрес"_s), u"г. Архангельск,\\nул. Поморская, д. 7");
    EXPECT_TRUE(Cell(*grid, Row(u"ПечататьШапку"_s), u"clValue").Checked());
    EXPECT_EQ(Value(u"Логотип"_s), u"Размер (70)");
    EXPECT_EQ(Value(u"Раскладка"_s), u"Раскладка");
    EXPECT_EQ(Cell(*grid, Row(u"Подписи"_s), u"clType").Text(), u"Таблица");
    EXPECT_FALSE(Cell(*grid, Row(u"Подписи"_s), u"clType").Look().icon.isNull());
    const QString note = Value(u"Примечание"_s);
    EXPECT_EQ(note.size(), 67);
    EXPECT_TRUE(note.endsWith(u"..."));
    SavePicture(*window, u"FarRegEditPrint"_s);

    // The long text opens whole in its dialog; the two-line one keeps its break when typed.
    QString shown;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Строковый параметр");
        shown = Find<QPlainTextEdit>(dialog, u"mmText").toPlainText();
        static_cast<QDialog&>(dialog).reject();
    });
    Cell(*grid, Row(u"Примечание"_s), u"clValue").ClickEllipsis();
    EXPECT_THAT(shown.toStdString(), testing::EndsWith("печати организации"));
    Cell(*grid, Row(u"Адрес"_s), u"clValue").Enter(u"Москва,\\nКремль");
    const auto print = Node(u"Зеп\\Настройки\\Печать"_s);
    EXPECT_EQ(print->Entry(u"Адрес"_s)->Data(), ToWin1251(u"Москва,\r\nКремль"_s));
    Cell(*grid, Row(u"КоличествоКопий"_s), u"clValue").Enter(u"три");
    EXPECT_EQ(print->Entry(u"КоличествоКопий"_s)->AsInteger(), 0);
    Cell(*grid, Row(u"ПечататьШапку"_s), u"clValue").Select();
    Cell(*grid, Row(u"ПечататьШапку"_s), u"clValue").ClickCheck();
    EXPECT_FALSE(print->Entry(u"ПечататьШапку"_s)->AsBoolean());
}

TEST_F(RegEditTest, NewNodesAndValuesGetSoundNames) {
    Select(u"Зеп"_s);
    NewNode(u"Касса"_s);
    EXPECT_TRUE(Node(u"Зеп\\Касса"_s)->Exists());
    EXPECT_EQ(window->statusBar()->findChildren<QLabel*>().isEmpty(), false);
    for (int i = 0; i < 3; ++i)
        NewValue({});
    NewValue(u"Итог"_s);
    NewValue(u"Итог"_s);
    EXPECT_EQ(Node(u"Зеп\\Касса"_s)->EntryNames(),
              (QStringList{u"Параметр #1"_s, u"Параметр #2"_s, u"Параметр #3"_s, u"Итог"_s,
                           u"Итог #1"_s}));

    // A name that cannot be a path part is refused and the edit stays open.
    Select(u"Зеп"_s);
    dialogs.ExpectMessage(u"Недопустимое имя узла"_s);
    NewNode(u"Два\\Узла"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(Node(u"Зеп\\Два"_s)->Exists());
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->text(), u"Два\\Узла");
    Press(*editor, u"Escape");
    Settle();
    const QStringList children = Children(tree->topLevelItem(0));
    EXPECT_EQ(children.count(u"Касса"_s), 1);
    EXPECT_EQ(children.filter(u"Два"_s), QStringList());
    EXPECT_EQ(children.last(), u"Касса");

    // Renaming onto a sibling is refused, and the node keeps its name.
    Select(u"Зеп\\Касса"_s);
    Press(*tree, u"F2");
    Settle();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText(u"настройки"_s);
    dialogs.ExpectMessage(u"Узел \"Зеп\\настройки\" уже существует"_s);
    Press(*editor, u"Return");
    Settle();
    EXPECT_TRUE(Node(u"Зеп\\Касса"_s)->Exists());
    EXPECT_EQ(tree->currentItem()->text(0), u"Касса");
}

TEST_F(RegEditTest, TypingIntoTheBlankRowOfANodeMakesATextValue) {
    Node(u"Зеп\\Пустой"_s)->Id();
    Trigger(*window, u"acRefresh");
    Select(u"Зеп\\Пустой"_s);
    ASSERT_EQ(grid->DataSet()->RecordCount(), 0);
    Cell(*grid, 0, u"clValue").Select();
    Type(*grid, u"значение");
    Press(*QApplication::focusWidget(), u"Return");
    Select(u"Зеп"_s);
    const auto node = Node(u"Зеп\\Пустой"_s);
    ASSERT_EQ(node->EntryNames(), QStringList{u"Параметр #1"_s});
    EXPECT_EQ(node->Entry(u"Параметр #1"_s)->AsString(), u"значение");
}

TEST_F(RegEditTest, AnotherNodeShowsItsValuesFromTheFirstColumn) {
    Select(u"Зеп\\Настройки\\Печать"_s);
    grid->Columns().ColumnByName(u"clValue"_s).SetWidth(3 * grid->width());
    Cell(*grid, Row(u"Примечание"_s), u"clValue").Select();
    Settle();
    QScrollBar& bar = grid->View().ColumnBar();
    ASSERT_GT(bar.value(), 0);
    Select(u"Зеп\\Настройки"_s);
    Settle();
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(grid->SelectedColumn()->Caption(), u"Тип");
}

TEST_F(RegEditTest, ASubtreeGoesToXmlAndComesBackAfterItWasDeleted) {
    Select(u"Зеп\\Настройки"_s);
    const QString file = TempPath(u"Настройки.xml"_s);
    dialogs.ChooseFile(file).ExpectMessage(u"Экспорт завершен. Файл: Настройки.xml, значений: "_s);
    Trigger(*window, u"acExport");
    EXPECT_THAT(FromWin1251(ReadFile(file)).toStdString(),
                testing::HasSubstr("<node path=\"%root%\\Настройки\">"));
    const QByteArray table = Node(u"Зеп\\Настройки\\Печать"_s)->Entry(u"Подписи"_s)->Data();

    // Three questions; a No to any keeps the node.
    for (Button last : {Button::No, Button::Yes}) {
        dialogs.Answer(Button::Yes, u"подразделы"_s)
            .Answer(Button::Yes)
            .Answer(last, u"значения"_s);
        Node(u"Зеп\\Настройки"_s)->Entry(u"Своё"_s)->SetAsInteger(1);
        Press(*tree, u"Delete");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Node(u"Зеп\\Настройки"_s)->Exists(), last == Button::No);
    }
    dialogs.ChooseFiles({file}).ExpectMessage(u"Импорт завершен. Файлов: 1, значений: "_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(dialogs.IsDone());
    const auto print = Node(u"Зеп\\Настройки\\Печать"_s);
    EXPECT_EQ(print->Entry(u"ОтступСлева"_s)->DataType(), RegType::Float);
    EXPECT_EQ(print->Entry(u"Подписи"_s)->Data().size(), table.size());
    EXPECT_EQ(print->Entry(u"КоличествоКопий"_s)->Param(u"Описание"_s)->AsString(),
              u"Сколько копий печатать");
    Select(u"Зеп\\Настройки\\Печать"_s);
    EXPECT_EQ(Value(u"КоличествоКопий"_s), u"2");

    // A newer format asks first; No skips only that file.
    const QString newer = WriteTempFile(
        u"newer.xml"_s, "<registry version=\"2.0\"><node path=\"%root%\\Новое\"><value type=\"1\" "
                        "name=\"A\">1</value></node></registry>");
    const QString older = WriteTempFile(
        u"older.xml"_s, "<registry version=\"1.1\"><node path=\"%root%\\Старое\"><value "
                        "type=\"1\" name=\"A\">1</value></node></registry>");
    dialogs.ChooseFiles({newer, older});
    dialogs.Answer(Button::No, u"Версия XML формата выше ожидаемой. Выполнить импорт?"_s)
        .ExpectMessage(u"Импорт завершен. Файлов: 1, значений: 1."_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(Node(u"Зеп\\Новое"_s)->Exists());
    EXPECT_TRUE(Node(u"Зеп\\Старое"_s)->Exists());
}

TEST_F(RegEditTest, WithTheGridFocusedTheExportWritesTheCurrentValueOnly) {
    Select(u"Зеп\\Настройки\\Печать"_s);
    Cell(*grid, Row(u"Организация"_s), u"Name").Select();
    ASSERT_TRUE(grid->Focused());
    const QString file = TempPath(u"Организация.xml"_s);
    dialogs.ChooseFile(file).ExpectMessage(
        u"Экспорт завершен. Файл: Организация.xml, значений: 1."_s);
    Trigger(*window, u"acExport");
    const QString xml = FromWin1251(ReadFile(file));
    EXPECT_EQ(xml.count(u"<value "), 1) << xml.toStdString();
    EXPECT_THAT(xml.toStdString(), testing::HasSubstr("name=\"Организация\""));
    EXPECT_THAT(xml.toStdString(), testing::Not(testing::HasSubstr("<node path=\"Печать\"")));
}

TEST_F(RegEditTest, AFailingFileKeepsTheFilesBeforeItAndLeavesNoTraceOfItself) {
    const QString good = WriteTempFile(
        u"1 good.xml"_s,
        "<registry><node path=\"%root%\\Хорошее\"><value type=\"1\" name=\"A\">1</value></node>"
        "</registry>");
    const QString bad = WriteTempFile(
        u"2 bad.xml"_s, ToWin1251(u"<registry><delnode path=\"%root%\\Настройки\"/><node "
                                  u"path=\"%root%\\Плохое\"><value type=\"3\" name=\"Б\">&#x4E2D;"
                                  u"</value></node></registry>"_s));
    const QString damaged = WriteTempFile(u"3 damaged.xml"_s, "<registry>\n<node path=\"x\">");
    dialogs.ChooseFiles({good, bad, damaged});
    dialogs.ExpectMessage(u"При импорте \"Зеп\\Плохое\\Б\" возникла ошибка"_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(Node(u"Зеп\\Хорошее"_s)->Exists());
    EXPECT_TRUE(Node(u"Зеп\\Настройки\\Печать"_s)->Exists());
    EXPECT_FALSE(Node(u"Зеп\\Плохое"_s)->Exists());
    EXPECT_EQ(Children(tree->topLevelItem(0)).count(u"Хорошее"_s), 1);

    dialogs.ChooseFiles({damaged});
    dialogs.ExpectMessage(u"строка: 2"_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_THAT(dialogs.Messages().last().toStdString(), testing::StartsWith("Ошибка \""));
}

TEST_F(RegEditTest, TheTableFileCarriesTheValuesToo) {
    Select(u"Зеп\\Настройки\\Печать"_s);
    const QString file = TempPath(u"Печать.rg"_s);
    dialogs.ChooseFile(file).ExpectMessage(u"Экспорт завершен. Файл: Печать.rg"_s);
    Trigger(*window, u"acExport");
    const QByteArray table = Node(u"Зеп\\Настройки\\Печать"_s)->Entry(u"Подписи"_s)->Data();
    Node(u"Зеп\\Настройки\\Печать"_s)->Delete();
    dialogs.ChooseFiles({file}).ExpectMessage(u"Импорт завершен. Файлов: 1"_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(dialogs.IsDone());
    const auto print = Node(u"Зеп\\Настройки\\Печать"_s);
    EXPECT_EQ(print->Entry(u"Подписи"_s)->Data(), table);
    EXPECT_EQ(print->Entry(u"Организация"_s)->AsString(), u"ООО «Северный ветер»");
}

TEST_F(RegEditTest, CopiedNodeDataPasteIntoAnotherNodeWithItsChildrenAndEmptyValues) {
    Node(u"Зеп\\Откуда\\Вложенный"_s)->Entry(u"X"_s)->SetAsInteger(5);
    Node(u"Зеп\\Откуда"_s)->Entry(u"Пусто"_s)->SetData({}, RegType::String);
    Node(u"Зеп\\Откуда"_s)
        ->Entry(u"Таблица"_s)
        ->SetData(Node(u"Зеп\\Настройки\\Печать"_s)->Entry(u"Подписи"_s)->Data(), RegType::Table);
    Node(u"Зеп\\Куда"_s)->Entry(u"Пусто"_s)->SetAsString(u"старое"_s);
    Trigger(*window, u"acRefresh");
    Select(u"Зеп\\Откуда"_s);
    tree->setFocus();
    EXPECT_FALSE(Find<QAction>(*window, u"acPaste").isEnabled());
    Trigger(*window, u"acCopy");
    Select(u"Зеп\\Куда"_s);
    Trigger(*window, u"acPaste");
    const auto target = Node(u"Зеп\\Куда"_s);
    EXPECT_EQ(target->Entry(u"Пусто"_s)->Data(), QByteArray());
    EXPECT_EQ(target->Entry(u"Таблица"_s)->Data(),
              Node(u"Зеп\\Откуда"_s)->Entry(u"Таблица"_s)->Data());
    EXPECT_EQ(Node(u"Зеп\\Куда\\Вложенный"_s)->Entry(u"X"_s)->AsInteger(), 5);
    EXPECT_EQ(tree->currentItem()->text(0), u"Куда");
}

TEST_F(RegEditTest, TheSearchGoesOnWithF3AndTellsWhenItIsDone) {
    // The seeded scripts elsewhere under the root also hold the word: search the settings alone.
    Select(u"Зеп\\Настройки"_s);
    dialogs.Handle([](QWidget& dialog) {
        Find<QComboBox>(dialog, u"cbText").setCurrentText(u"печать"_s);
        static_cast<QDialog&>(dialog).accept();
    });
    Trigger(*window, u"acSearch");
    EXPECT_EQ(tree->currentItem()->text(0), u"Печать");
    // The value names come next: "ПечататьШапку" is no match, "ПередПечатью" is.
    Press(*tree, u"F3");
    EXPECT_EQ(ColumnTexts(*grid, u"Name")[grid->DataSet()->RecNo() - 1], u"ПередПечатью");
    dialogs.ExpectMessage(u"Поиск завершен"_s);
    for (int i = 0; i < 20 && !dialogs.IsDone(); ++i)
        Press(*tree, u"F3");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(RegEditTest, TheTableEditorKeepsOneKeyAndExportsTheSelectedRows) {
    Select(u"Зеп\\Настройки\\Печать"_s);
    const QString file = TempPath(u"Подписи.xml"_s);
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Табличные данные");
        auto& table = static_cast<columnedit::TfmRegEditTable&>(dialog);
        table.Data().AppendRecord({u"Кассир"_s, u"Иванов И. И."_s});
        dialogs.Handle([](QWidget& keys) {
            auto& list = Find<QListWidget>(keys, u"clKeyFields");
            list.item(0)->setCheckState(Qt::Checked);
            list.item(1)->setCheckState(Qt::Checked);
            EXPECT_EQ(list.item(0)->checkState(), Qt::Unchecked);
            EXPECT_TRUE(Find<QListWidget>(keys, u"clUserFields").isEnabled());
            static_cast<QDialog&>(keys).accept();
        });
        EXPECT_TRUE(table.EditProperties());
        EXPECT_EQ(table.Data().KeyFieldNames, u"ФИО");
        SelectRows(table.Grid(), {0, 2});
        dialogs.ChooseFile(file);
        table.Export();
        table.accept();
    });
    Cell(*grid, Row(u"Подписи"_s), u"clValue").ClickEllipsis();
    const QString xml = FromWin1251(ReadFile(file));
    EXPECT_EQ(xml.count(u"<R>"), 2) << xml.toStdString();
    EXPECT_THAT(xml.toStdString(), testing::HasSubstr("Кассир"));
    EXPECT_THAT(xml.toStdString(), testing::Not(testing::HasSubstr("Петрова")));
    EXPECT_EQ(
        Value(u"Подписи"_s),
        u"Размер ("_s +
            QString::number(Node(u"Зеп\\Настройки\\Печать"_s)->Entry(u"Подписи"_s)->Data().size()) +
            u")"_s);
}

TEST_F(RegEditTest, TheUsersDialogDeletesOneUsersDataAfterAsking) {
    ASSERT_EQ(registry->Users(), (QStringList{u"ivanov"_s, u"petrova"_s}));
    Select(u"Зеп\\Настройки\\Печать"_s);
    Cell(*grid, Row(u"Организация"_s), u"Name").Select();
    dialogs.Handle([&](QWidget& dialog) {
        auto& user = Find<QComboBox>(dialog, u"cbUser");
        EXPECT_EQ(user.count(), 2);
        Find<QCheckBox>(dialog, u"chDelete").setChecked(true);
        dialogs.ExpectMessage(u"Системные данные удалению не подлежат"_s);
        Trigger(dialog, u"btOk");
        EXPECT_TRUE(dialog.isVisible());
        user.setCurrentText(u"ivanov"_s);
        Find<QCheckBox>(dialog, u"chDelete").setChecked(true);
        dialogs.Answer(Button::Yes, u"Удалить информацию для пользователя \"ivanov\"?"_s);
        Trigger(dialog, u"btOk");
    });
    Trigger(*window, u"acUsers");
    EXPECT_EQ(registry->Users(), QStringList{u"petrova"_s});
    // The tree is read again, and the user is still at the node and the value they were at.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), u"Зеп");
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(0), u"Печать");
    EXPECT_TRUE(tree->currentItem()->parent()->isExpanded());
    EXPECT_EQ(grid->DataSet()->RecNo() - 1, Row(u"Организация"_s));
}

TEST_F(RegEditTest, WithoutAScriptServerAProgramIsEditedAsText) {
    // A project that answers only the registry, as a host without scripts does.
    const Ref<TaxRegEdit> section = MakeRef<TaxRegEdit>();
    section->SetProject(Ref<IUnknown>(registry));
    section->Execute(ModuleAction::Init, {});
    section->Form().resize(800, 500);
    Activate(section->Form());
    ASSERT_TRUE(section->SelectPath(u"Зеп\\Настройки\\Печать"_s));
    TCoolGrid& own = section->Grid();
    const int row = ColumnTexts(own, u"Name").indexOf(u"ПередПечатью");
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Параметр программа");
        Find<QPlainTextEdit>(dialog, u"mmText").setPlainText(u"// пусто\n"_s);
        static_cast<QDialog&>(dialog).accept();
    });
    Cell(own, row, u"clValue").ClickEllipsis();
    EXPECT_EQ(Node(u"Зеп\\Настройки\\Печать"_s)->Entry(u"ПередПечатью"_s)->Data(),
              "// \xEF\xF3\xF1\xF2\xEE\r\n");
    section->Execute(ModuleAction::Done, {});
}

TEST_F(RegEditTest, TabFollowsTheLayoutOfTheSectionAndItsDialogs) {
    Select(u"Зеп\\Настройки\\Печать"_s);
    // The page: the node tree, the values and on to the host's own tree, never the page itself.
    tree->setFocus();
    EXPECT_EQ(TabOrder(*window),
              (QStringList{u"tvNodes"_s, u"cgEntries/QTableView"_s, u"tvWorkplaces"_s}));
    Press(*tree, u"Shift+Tab");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"tvWorkplaces");

    const std::pair<QStringView, QStringList> cases[] = {
        // Nothing to back up by default: the folder and the file are not in the way.
        {u"acOptions",
         {u"chTableFormat"_s, u"chParamsSave"_s, u"chExporterStamp"_s, u"chRelativePath"_s,
          u"chDoNotFormat"_s, u"cbProcessListMode"_s, u"edLogRoot"_s, u"cbBackupCreate"_s,
          u"btInfo"_s, u"btOk"_s, u"btCancel"_s}},
        {u"acUsers", {u"cbUser"_s, u"chDelete"_s, u"btOk"_s, u"btCancel"_s}},
        {u"acSearch",
         {u"cbText"_s, u"chNodes"_s, u"chNames"_s, u"chValues"_s, u"btOk"_s, u"btCancel"_s}},
        // Its one control keeps the focus.
        {u"miNodeProperties", {u"btClose"_s, u"(keeps Tab)"_s}},
    };
    for (const auto& [action, chain] : cases) {
        QStringList seen;
        dialogs.Handle([&seen](QWidget& dialog) {
            seen = TabOrder(dialog);
            static_cast<QDialog&>(dialog).reject();
        });
        tree->setFocus();
        Trigger(*window, action);
        EXPECT_EQ(seen, chain) << action.toString().toStdString();
    }
}

TEST_F(RegEditTest, EnterInTheOptionsTakesThemInsteadOfShowingTheRegistryInfo) {
    const TRegOptions kept = RegOptions();
    const auto restore = qScopeGuard([&] { RegOptions() = kept; });
    bool accepted = false;
    dialogs.Handle([&](QWidget& dialog) {
        auto& root = Find<QLineEdit>(dialog, u"edLogRoot");
        root.setFocus();
        Retype(root, u"Протоколы"_s);
        Press(root, u"Return");
        accepted =
            !dialog.isVisible() && static_cast<QDialog&>(dialog).result() == QDialog::Accepted;
        if (dialog.isVisible())
            static_cast<QDialog&>(dialog).reject();
    });
    Trigger(*window, u"acOptions");
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(RegOptions().XMLImportLogRoot, u"Протоколы");
}

TEST_F(RegEditTest, AnImportedNumberThatIsNoneIsRefusedAndNothingOfTheFileStays) {
    Node(u"Зеп\\Числа"_s)->Entry(u"Было"_s)->SetAsInteger(3);
    const QString file = WriteTempFile(
        u"numbers.xml"_s,
        ToWin1251(
            u"<registry><node path=\"%root%\\Числа\"><value type=\"1\" name=\"Новое\">5"
            u"</value><value type=\"1\" name=\"Копии\">не число</value></node></registry>"_s));
    dialogs.ChooseFiles({file}).ExpectMessage(
        u"При импорте \"Зеп\\Числа\\Копии\" возникла ошибка:\n\"не число\" не является целым "
        u"числом"_s);
    Trigger(*window, u"acImport");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Node(u"Зеп\\Числа"_s)->EntryNames(), QStringList{u"Было"_s});
}

TEST_F(RegEditTest, AnotherTypeConvertsTheValueOrAsksBeforeClearingIt) {
    const auto node = Node(u"Зеп\\Типы"_s);
    struct TCase {
        QString Name;
        int From;
        QByteArray Data;
        int To;
        bool Asks;
        QString Shown; ///< after the change
    };
    const TCase cases[] = {
        {u"Ставка"_s, RegType::String, ToWin1251(u"Ставка"_s), RegType::Float, true, u"0"_s},
        {u"Процент"_s, RegType::String, "12,5", RegType::Float, false, u"12,5"_s},
        {u"Копии"_s, RegType::Integer, exchange::NumberBytes<qint32>(2), RegType::Float, false,
         u"2"_s},
        {u"Доля"_s, RegType::Float, exchange::NumberBytes<double>(1.5), RegType::Integer, true,
         u"0"_s},
        {u"Сумма"_s, RegType::Float, exchange::NumberBytes<double>(1.5), RegType::String, false,
         u"1,5"_s},
        {u"Флаг"_s,
         RegType::Integer,
         exchange::NumberBytes<qint32>(1),
         RegType::Boolean,
         false,
         {}},
        {u"Файл"_s, RegType::String, "C:\\a.txt", RegType::FileName, false, u"C:\\a.txt"_s},
        {u"Код"_s, RegType::String, "7", RegType::Binary, false, u"Размер (1)"_s},
        {u"Данные"_s, RegType::Binary, QByteArray("\x01\x02", 2), RegType::Integer, true, u"0"_s},
    };
    for (const TCase& item : cases)
        node->Entry(item.Name)->SetData(item.Data, item.From);
    Trigger(*window, u"acRefresh");
    Select(u"Зеп\\Типы"_s);
    // Enter keeps the value: clearing it takes a Yes.
    dialogs.Handle([](QWidget& dialog) { Press(dialog, u"Return"); });
    Cell(*grid, Row(u"Ставка"_s), u"clValue").Select();
    Trigger(*window, u"miType2");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(node->Entry(u"Ставка"_s)->DataType(), RegType::String);
    for (const TCase& item : cases) {
        for (const Button answer :
             item.Asks ? std::vector{Button::No, Button::Yes} : std::vector{Button::Yes}) {
            SCOPED_TRACE(item.Name.toStdString());
            const auto entry = node->Entry(item.Name);
            if (item.Asks)
                dialogs.Answer(answer, u"Значение \""_s + item.Name + u"\" не преобразуется"_s);
            Cell(*grid, Row(item.Name), u"clValue").Select();
            Trigger(*window, u"miType"_s + QString::number(item.To));
            EXPECT_TRUE(dialogs.IsDone());
            if (answer == Button::No) {
                EXPECT_EQ(std::pair(entry->DataType(), entry->Data()),
                          std::pair(item.From, item.Data));
                continue;
            }
            EXPECT_EQ(entry->DataType(), item.To);
            if (item.Asks)
                EXPECT_EQ(entry->Data(), QByteArray());
            if (item.To == RegType::Boolean)
                EXPECT_TRUE(entry->AsBoolean());
            else
                EXPECT_EQ(Value(item.Name), item.Shown);
        }
    }
}

TEST_F(RegEditTest, TheTableFormatBoxIsGreyOnlyForAStoredValueThatIsNeitherChoice) {
    const TRegOptions kept = RegOptions();
    const auto restore = qScopeGuard([&] { RegOptions() = kept; });
    // What a click shows is what OK stores; grey comes back only as it was read.
    const std::tuple<int, int, Qt::CheckState, int> cases[] = {
        {1, 0, Qt::Unchecked, 1},        {1, 1, Qt::Checked, 0}, {0, 1, Qt::Unchecked, 1},
        {7, 0, Qt::PartiallyChecked, 7}, {7, 1, Qt::Checked, 0}, {7, 2, Qt::Unchecked, 1},
        {7, 3, Qt::Checked, 0},
    };
    for (const auto& [stored, clicks, shown, saved] : cases) {
        RegOptions().TableFormat = stored;
        Qt::CheckState seen = Qt::PartiallyChecked;
        dialogs.Handle([&, clicks = clicks](QWidget& dialog) {
            auto& box = Find<QCheckBox>(dialog, u"chTableFormat");
            for (int i = 0; i < clicks; ++i)
                box.click();
            seen = box.checkState();
            Trigger(dialog, u"btOk");
        });
        Trigger(*window, u"acOptions");
        EXPECT_EQ(seen, shown) << stored << " " << clicks;
        EXPECT_EQ(RegOptions().TableFormat, saved) << stored << " " << clicks;
    }
}

TEST_F(RegEditTest, TheSearchOpensOnlyThePathToItsMatchAndScrollsBackToTheLeft) {
    QString deep = u"Зеп\\Поиск\\Ветка"_s;
    for (int i = 0; i < 12; ++i)
        deep += u"\\Уровень со своим длинным именем %1"_s.arg(i);
    Node(deep)->Id();
    Node(u"Зеп\\Поиск\\Цель"_s)->Id();
    Trigger(*window, u"acRefresh");
    Select(u"Зеп\\Поиск"_s);
    dialogs.Handle([](QWidget& dialog) {
        Find<QComboBox>(dialog, u"cbText").setCurrentText(u"цель"_s);
        Find<QCheckBox>(dialog, u"chNames").setChecked(false);
        static_cast<QDialog&>(dialog).accept();
    });
    Trigger(*window, u"acSearch");
    Settle();
    ASSERT_EQ(tree->currentItem()->text(0), u"Цель");
    QTreeWidgetItem* branch = tree->currentItem()->parent()->child(0);
    ASSERT_EQ(branch->text(0), u"Ветка");
    EXPECT_FALSE(branch->isExpanded());
    EXPECT_EQ(tree->horizontalScrollBar()->value(), 0);
}

TEST_F(RegEditTest, EnterInTheSecondQuestionGoesOnWithTheDeletion) {
    Node(u"Зеп\\Удаляемый\\Дочерний"_s)->Id();
    Trigger(*window, u"acRefresh");
    Select(u"Зеп\\Удаляемый"_s);
    QString second;
    dialogs.Answer(Button::Yes, u"подразделы"_s).Handle([&](QWidget& dialog) {
        second = dialog.findChild<QLabel*>() ? dialog.windowTitle() : QString();
        Press(dialog, u"Return");
    });
    Press(*tree, u"Delete");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(second, u"Подтверждение");
    EXPECT_FALSE(Node(u"Зеп\\Удаляемый"_s)->Exists());
}

TEST(RegEditOptionsTest, OptionsReadTheirDefaultsAndLimits) {
    TSandbox sandbox;
    TRegOptions options;
    options.BackupDir.clear();
    options.Read();
    EXPECT_EQ(options.TableFormat, 1);
    EXPECT_TRUE(options.ParamsSave && options.RelativePathSaveEx);
    EXPECT_EQ(options.BackupDir, u"RegEdBak");
    TSettings settings(TRegOptions::KeyPath.toString());
    settings.WriteInteger(u"BackupSaveMode"_s, 5);
    settings.WriteString(u"BackupFileName"_s, u"  "_s);
    options.Read();
    EXPECT_EQ(options.BackupSaveMode, 1);
    EXPECT_EQ(options.BackupFileName, u"RegEdBak.xml");
}

TEST(RegEditNamesTest, NamesAndVersionsFollowTheirRules) {
    EXPECT_EQ(UniqueValueName({}, {}), u"Параметр #1");
    EXPECT_EQ(UniqueValueName({}, {u"параметр #1"_s}), u"Параметр #2");
    EXPECT_EQ(UniqueValueName(u"Итог"_s, {u"Итог"_s}), u"Итог #1");
    EXPECT_EQ(UniqueValueName(u"A#x"_s, {u"A#x"_s}), u"A#1");
    EXPECT_EQ(XmlFormatVersion(u"1.1"_s), SupportedXmlVersion);
    EXPECT_GT(XmlFormatVersion(u"1.2"_s), SupportedXmlVersion);
    EXPECT_GT(XmlFormatVersion(u"1.10"_s), SupportedXmlVersion);
    EXPECT_EQ(XmlFormatVersion(u"7"_s), 7);
    EXPECT_EQ(XmlFormatVersion({}), 0);
    // Numbers read as the registry reads them: missing bytes are zero, surplus ones ignored.
    EXPECT_EQ(ValueText(RegType::Integer, QByteArray("\x07", 1)), u"7");
    EXPECT_EQ(ValueText(RegType::Boolean, {}), u"");
    EXPECT_EQ(ValueText(RegType::Float, QByteArray(3, '\0')), u"0");
}

} // namespace
} // namespace tessara::test
