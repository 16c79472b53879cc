#include "cells/model/CellDocument.h"
#include "cells/tabells/TabellsWindow.h"
#include "editors/assetedit/ResourceMainForm.h"
#include "editors/creator/ClmTmpEditor.h"
#include "editors/fixededit/StaticMainForm.h"
#include "editors/guardedit/ControlMainForm.h"
#include "editors/liveedit/TmpEdit.h"
#include "editors/tileedit/CellsTmpEditor.h"
#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/UpdatesButton.h"
#include "sheet/editor/SheetMainForm.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"
#include "templates/CustomPageEditor.h"
#include "templates/TemplateFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>

// The steps of docs/first-template.md, taken in the programs' windows as a new user takes them:
// each caption that a section names is on screen or in a menu of its program, and each step does
// what the section says it does. A change that makes the guide wrong fails here.
namespace tessara::test {
namespace {

/// The widgets of that class below `root`; the grids and inspectors declare no meta object of
/// their own, so that `findChildren` would take other widgets for them.
template <class T>
QList<T*> Below(const QWidget& root) {
    QList<T*> found;
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (auto* widget = dynamic_cast<T*>(child))
            found << widget;
    }
    return found;
}

/// Every caption that the window offers: actions and menus, tabs, buttons, labels, group boxes,
/// dock titles, the names of inspector rows and the titles of grid columns, shown or not.
QStringList Captions(QWidget& window) {
    QStringList found;
    const auto add = [&](QString text) {
        text.remove(u'&');
        if (!text.trimmed().isEmpty())
            found << text.trimmed();
    };
    for (QAction* action : window.findChildren<QAction*>())
        add(action->text());
    for (QMenu* menu : window.findChildren<QMenu*>())
        add(menu->title());
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            add(tabs->tabText(tab));
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->text());
    for (QLabel* label : window.findChildren<QLabel*>())
        add(label->text());
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        add(box->title());
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        add(dock->windowTitle());
    for (TObjectInspector* inspector : Below<TObjectInspector>(window)) {
        for (const TProperty* property : inspector->Properties())
            add(property->Name());
    }
    for (TCoolGrid* grid : Below<TCoolGrid>(window)) {
        for (const QString& title : Titles(*grid))
            add(title);
    }
    return found;
}

/// The captions of `expected` that the window lacks.
QStringList Missing(QWidget& window, const QStringList& expected) {
    const QStringList captions = Captions(window);
    QStringList missing;
    for (const QString& caption : expected) {
        if (!captions.contains(caption))
            missing << caption;
    }
    return missing;
}

/// The inspector below `root` that has a row of that caption.
TObjectInspector& InspectorWith(QWidget& root, QStringView row) {
    for (TObjectInspector* inspector : Below<TObjectInspector>(root)) {
        for (const TProperty* property : inspector->Properties()) {
            if (property->Name() == row)
                return *inspector;
        }
    }
    throw std::runtime_error("no inspector has the row " + row.toString().toStdString());
}

QAction& ActionOf(const QObject& root, QStringView name) {
    return Find<QAction>(root, name);
}

class GuideWalkTest : public WindowTest {
protected:
    GuideWalkTest() {
        // What `scripts/run` gives a program: the user's own copy of the samples.
        std::filesystem::copy(SourcePath(u"samples"_s).toStdString(), samples.toStdString(),
                              std::filesystem::copy_options::recursive);
        ForceDirectories(mine);
    }

    /// The field set of section 1, saved as Creator saves it: `расход.CLM` in the user's folder,
    /// a standard field and a money field with its algorithm.
    QString MakeFieldSet() {
        creator::TClmTmpEditor window;
        Activate(window);
        window.OpenFile(samples + u"/main.clm"_s);
        Settle();
        Trigger(window, u"tbNew");
        TCoolGrid& fields = *window.ColumnGrid();
        Trigger(window, u"tbAddStandard");
        Cell(fields, fields.DataSet()->RecNo() - 1, u"FieldName").Enter(u"Статья");
        PostRecord(fields);
        Trigger(window, u"tbAddResult");
        Cell(fields, fields.DataSet()->RecNo() - 1, u"FieldName").Enter(u"Сумма");
        Cell(fields, fields.DataSet()->RecNo() - 1, u"Category").ClickCheck();
        PostRecord(fields);
        dialogs.ChooseFile(mine + u"/расход"_s).ExpectMessage(u"Шаблон сохранен"_s);
        Trigger(window, u"tbSaveAs");
        EXPECT_TRUE(dialogs.IsDone());
        return mine + u"/расход.CLM"_s;
    }

    /// Shows the window on its sample, as `scripts/run` starts it.
    template <class TWindow>
    void StartOn(TWindow& window, QStringView sample) {
        Activate(window);
        window.OpenStartFile(samples + u'/' + sample.toString());
        Settle();
    }

    const QString samples = TempPath(u"samples"_s);
    const QString mine = TempPath(u"Мои шаблоны"_s);
};

// Section 1: the buttons and columns it names, the question that a money field without its
// algorithm brings, the ticked "Алгоритм" that answers it, and the file name that Creator writes.
TEST_F(GuideWalkTest, FieldsInCreator) {
    {
        creator::TClmTmpEditor window;
        Activate(window);
        window.OpenFile(samples + u"/main.clm"_s);
        Settle();
        EXPECT_EQ(
            Missing(window,
                    {u"Очистить"_s, u"Добавить стандартное поле"_s, u"Добавить поле критерий"_s,
                     u"Добавить поле результат"_s, u"Добавить вычислимое поле"_s, u"Имя поля"_s,
                     u"Имя поля в БД"_s, u"Класс"_s, u"Заголовок"_s, u"Алгоритм"_s,
                     u"Параметры ограничения"_s, u"Общие настройки"_s, u"Сохранить шаблон"_s}),
            QStringList());
        EXPECT_TRUE(HasRow(InspectorWith(window, u"Алгоритм"), u"Алгоритм"));
        Trigger(window, u"tbNew");
        TCoolGrid& fields = *window.ColumnGrid();
        Trigger(window, u"tbAddResult");
        Cell(fields, fields.DataSet()->RecNo() - 1, u"FieldName").Enter(u"Сумма");
        dialogs.Answer(Button::Yes,
                       u"Для полей с суммами поле \"Алгоритм\" должно быть заполнено"_s);
        PostRecord(fields);
        EXPECT_TRUE(dialogs.IsDone());
    }
    const QString written = MakeFieldSet();
    EXPECT_TRUE(QFileInfo::exists(written)) << written.toStdString();
}

struct TContainerCase {
    const char* name;
    std::function<std::unique_ptr<templates::TCustomContainer>()> create;
    const char* sample;
    QStringList captions;
};

const TContainerCase Containers[] = {
    {"GuardEdit",
     [] { return std::make_unique<guardedit::TControlMainForm>(); },
     "control.xlm",
     {u"Открыть"_s, u"Сохранить как..."_s, u"Шаблон"_s, u"Задать путь к clm-шаблонам"_s,
      u"Показать возможные ошибки в колонках"_s, u"Запросы"_s, u"События"_s, u"Редактор ресурсов"_s,
      u"Общие настройки"_s}},
    {"FixedEdit",
     [] { return std::make_unique<fixededit::TStaticMainForm>(); },
     "budget.sts",
     {u"Открыть"_s, u"Сохранить как..."_s, u"Шаблон"_s, u"Задать путь к clm-шаблонам"_s,
      u"Настройки"_s, u"Общие настройки"_s,
      u"Проверить корректность задания зависимостей колонок"_s, u"Показать структуру шаблона"_s,
      u"Добавить стандартные колонки многострочного отчета"_s, u"Кнопки..."_s, u"Макросы"_s}},
    {"AssetEdit",
     [] { return std::make_unique<assetedit::TResourceMainForm>(); },
     "document.tmf",
     {u"Открыть"_s, u"Шаблон"_s, u"Задать путь к clm-шаблонам"_s}},
};

class GuideContainerTest : public GuideWalkTest,
                           public testing::WithParamInterface<TContainerCase> {};

// Sections 2, 3 and 9: the program starts on its sample, and opening the field set with
// "Основной шаблон (*.clm)" adds a page with its columns beside the sample's; the field set is
// found once "Задать путь к clm-шаблонам" names its folder.
TEST_P(GuideContainerTest, OpeningTheFieldSetAddsAPageToTheSample) {
    const QString fieldSet = MakeFieldSet();
    std::unique_ptr<templates::TCustomContainer> window = GetParam().create();
    Activate(*window);
    window->Files().OpenFiles(samples + u'/' + QString::fromUtf8(GetParam().sample), false);
    Settle();
    const qsizetype before = window->PageWindows().size();
    ASSERT_GT(before, 0);
    dialogs.ChooseFile(fieldSet, u"Основной шаблон (*.clm)"_s);
    Trigger(*window, u"miOpen");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_EQ(window->PageWindows().size(), before + 1);
    templates::TCustomPageEditor* page = window->ActiveEditor();
    ASSERT_TRUE(page);
    EXPECT_GE(page->Page()->Table()->IndexOf(u"Сумма"_s), 0);
    EXPECT_EQ(Missing(*window, GetParam().captions), QStringList());
    // The field set is looked for beside the template, here the sample, until its folder is set.
    dialogs.ExpectMessage(u"Не найдены файлы"_s);
    Trigger(*window, u"miRefresh");
    EXPECT_TRUE(dialogs.IsDone());
    dialogs.ChooseFile(mine);
    Trigger(*window, u"miSetPath");
    EXPECT_TRUE(dialogs.IsDone());
    Trigger(*window, u"miRefresh");
    Settle();
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideContainerTest, testing::ValuesIn(Containers),
                         [](const auto& info) { return std::string(info.param.name); });

// Section 3: the checks of the rows wait for the "Округление" column, which the standard columns
// of a multi-row report bring.
TEST_F(GuideWalkTest, RowChecksInFixedEditComeWithTheRoundingColumn) {
    const QString fieldSet = MakeFieldSet();
    fixededit::TStaticMainForm window;
    Activate(window);
    window.Files().OpenFiles(samples + u"/budget.sts"_s, false);
    dialogs.ChooseFile(fieldSet, u"Основной шаблон (*.clm)"_s);
    Trigger(window, u"miOpen");
    Settle();
    templates::TCustomPageEditor& page = *window.ActiveEditor();
    QAction& check = ActionOf(page, u"tbCheckRows");
    EXPECT_FALSE(check.isEnabled());
    EXPECT_FALSE(ActionOf(page, u"tbStandardColumns").isEnabled());
    if (!ActionOf(window, u"miParams").isChecked())
        Trigger(window, u"miParams");
    Settle();
    TCellDriver multiRow = Row(page.Options(), u"Многострочные отчеты");
    multiRow.ClickCheck();
    Settle();
    EXPECT_EQ(multiRow.Text(), u"Использовать");
    Trigger(page, u"tbStandardColumns");
    Settle();
    EXPECT_GE(page.Page()->Table()->IndexOf(u"Округление"_s), 0);
    EXPECT_TRUE(check.isEnabled());
    EXPECT_TRUE(ActionOf(page, u"tbShowStructure").isEnabled());
}

// Section 4: the macro menu names the folder that the macro files must lie in, and a file from
// elsewhere is refused.
TEST_F(GuideWalkTest, TheMacroMenuNamesTheMacroFolder) {
    fixededit::TStaticMainForm window;
    Activate(window);
    window.Files().OpenFiles(samples + u"/budget.sts"_s, false);
    Settle();
    auto& macros = Find<QMenu>(window, u"miMacro");
    Q_EMIT macros.aboutToShow();
    QAction& folder = ActionOf(window, u"MacrosFolderMenuItem");
    EXPECT_TRUE(folder.text().startsWith(u"Путь к файлам макросов | "_s))
        << folder.text().toStdString();
    EXPECT_TRUE(folder.text().contains(u"Ulx/Расширения"_s)) << folder.text().toStdString();
    // A macro file from another folder is refused with the folder named.
    const QString elsewhere = mine + u"/Мой макрос.ulx"_s;
    SaveFile(elsewhere, "begin end.\n");
    dialogs
        .Handle([&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Макросы для управления шаблонами");
            TCoolGrid& rows = *Below<TCoolGrid>(dialog).value(0);
            Cell(rows, 0, u"FILENAME").ClickEllipsis();
            Settle();
            dialog.close();
        })
        .PickMenuItem(u"&Выбрать..."_s)
        .ChooseFile(elsewhere)
        .ExpectMessage(u"Следует выбрать файл в папке"_s);
    Trigger(window, u"MacrosMenuItem");
    EXPECT_TRUE(dialogs.IsDone());
}

// Section 5: what the section names in Tabells.
TEST_F(GuideWalkTest, InvoiceInTabells) {
    cells::TTabellsWindow window;
    StartOn(window, u"invoice.cll");
    EXPECT_EQ(Missing(window,
                      {u"Файл"_s, u"Создать"_s, u"Добавить ячейку"_s, u"Предварительный просмотр"_s,
                       u"Печать ..."_s, u"Сохранить файл"_s, u"Сохранить файл как ..."_s,
                       u"Параметры объектов"_s, u"Имя ячейки"_s, u"Идентификатор"_s}),
              QStringList());
}

// Section 6: opening the field set in TileEdit changes the columns and keeps the sample's cells.
TEST_F(GuideWalkTest, FieldSetInTileEditKeepsTheSampleCells) {
    const QString fieldSet = MakeFieldSet();
    tileedit::TCellsTmpEditor window;
    StartOn(window, u"invoice.clx");
    const int cells = window.Document().Root().CellCount();
    ASSERT_GT(cells, 0);
    EXPECT_EQ(Missing(window, {u"Открыть"_s, u"Сохранить"_s, u"Задать ячейку копируемой области"_s,
                               u"Задать ячейку таблицы"_s, u"Задать область вывода итогов"_s,
                               u"Редактировать в Tabells"_s, u"Загрузить из файла"_s,
                               u"Предварительный просмотр"_s,
                               u"Найти и заменить имя во всех формулах шаблона"_s}),
              QStringList());
    dialogs.ChooseFile(fieldSet, u"Основной шаблон (*.clm)"_s);
    Trigger(window, u"tbOpen");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window.Document().Root().CellCount(), cells);
}

// Section 7: the base's menu in LiveEdit, "Открыть" first, offered once the settings are saved.
TEST_F(GuideWalkTest, BaseMenuInLiveEdit) {
    liveedit::TTmpEdit window;
    StartOn(window, u"budget.cld");
    QStringList items;
    for (QAction* action : window.BaseMenu().actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{u"Открыть"_s, u"Выбрать"_s}));
    EXPECT_EQ(Missing(window,
                      {u"Общие настройки"_s, u"Базовый шаблон"_s, u"Перестроить колонки шаблона"_s,
                       u"Предварительный просмотр F1-шаблона"_s, u"Сохранить как..."_s}),
              QStringList());
    if (!ActionOf(window, u"tbParams").isChecked())
        Trigger(window, u"tbParams");
    Settle();
    dialogs.PickMenuItem(u"Выбрать"_s).CancelFileDialog();
    Row(window.Options(), u"Базовый шаблон").ClickEllipsis();
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(ActionOf(window, u"miOpenBase").isEnabled());
}

// Section 8: the marking buttons of Editor; the multi-row table waits for "Многострочные отчеты";
// the field set opens as a new page.
TEST_F(GuideWalkTest, MultiRowTableInEditorWaitsForMultiRowReports) {
    sheet::TSheetMainForm window;
    StartOn(window, u"report.xlc");
    EXPECT_EQ(
        Missing(window, {u"Открыть"_s, u"Задать ячейку таблицы"_s, u"Задать копируемую область"_s,
                         u"Объединить ячейки"_s, u"Установить фиксированную область"_s,
                         u"Установить заголовок для печати"_s, u"Установить границы"_s,
                         u"Установить бордюры и названия столбцов"_s,
                         u"Редактировать таблицу многострочного шаблона"_s,
                         u"Предварительный просмотр"_s, u"Редактировать в Excel"_s, u"Сохранить"_s,
                         u"Сохранить как пакет"_s, u"Задать путь к clm-шаблонам"_s}),
        QStringList());
    if (!ActionOf(window, u"miParams").isChecked())
        Trigger(window, u"miParams");
    Settle();
    TCellDriver multiRow =
        Row(InspectorWith(window, u"Многострочные отчеты"), u"Многострочные отчеты");
    QAction& table = ActionOf(window, u"tbCoolGrid");
    EXPECT_EQ(table.isEnabled(), multiRow.Checked());
    multiRow.ClickCheck();
    Settle();
    EXPECT_EQ(table.isEnabled(), multiRow.Checked());
    // The field set opens as a page of its own beside the sample's.
    const qsizetype pages = window.MdiArea().subWindowList().size();
    dialogs.ChooseFile(MakeFieldSet(), u"Основной шаблон (*.clm)"_s);
    Trigger(window, u"miOpen");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window.MdiArea().subWindowList().size(), pages + 1);
}

// The administrator's first hour, section 1: a workplace with a page and an object, added in
// "Конфигурация" and applied, shows in the tree at once; the page on screen stays where it was.
TEST_F(GuideWalkTest, ANewWorkplaceOfTheHostShowsInTheTreeAndWaitsToBeOpened) {
    host::TZepHostWindow window;
    Activate(window);
    EXPECT_EQ(window.windowTitle(), u"Зеп - рабочее место");
    EXPECT_EQ(Missing(window, {u"Секция"_s, u"Выполнить"_s, u"Сервис"_s, u"Секции"_s}),
              QStringList());
    ASSERT_TRUE(window.ShowPage(1));
    host::TPageView* page = window.CurrentPage();
    auto& updates = Find<TUpdatesButton>(Find<QToolBar>(window, u"tbSection"), u"btUpdates");
    EXPECT_EQ(updates.text(), u"Изменения");
    const auto add = [&](QStringView grid) -> TCoolGrid& {
        TCoolGrid& rows = Find<TCoolGrid>(*page, grid);
        Cell(rows, rows.DataSet()->RecordCount() - 1, u"Name").Select();
        Press(rows, u"Insert");
        return rows;
    };
    TCoolGrid& places = add(u"cgWorkPlaces");
    Cell(places, places.DataSet()->RecNo() - 1, u"Name").Enter(u"Касса");
    PostRecord(places);
    TCoolGrid& pages = Find<TCoolGrid>(*page, u"cgPages");
    Press(pages, u"Insert");
    Cell(pages, 0, u"Название страницы").Enter(u"Кассовые документы");
    Cell(pages, 0, u"Раскладка").Pick(u"Одна секция"_s);
    PostRecord(pages);
    TCoolGrid& entries = Find<TCoolGrid>(*page, u"cgEntry");
    Press(entries, u"Insert");
    Cell(entries, 0, u"Объект").Pick(u"Редактор конфигурации"_s);
    Cell(entries, 0, u"Положение").Enter(u"2");
    PostRecord(entries);
    Trigger(updates, u"miApplyUpdates");
    Settle();
    QStringList tree;
    for (QTreeWidgetItemIterator each(&window.Tree()); *each; ++each)
        tree << ((*each)->parent() ? u"  "_s : QString()) + (*each)->text(0);
    const qsizetype place = tree.indexOf(u"Касса"_s);
    ASSERT_GE(place, 0) << tree.join(u'|').toStdString();
    EXPECT_EQ(tree.value(place + 1), u"  Кассовые документы");
    EXPECT_EQ(window.CurrentPage(), page);
}

// The administrator's first hour, section 3: in the format of an area, Ctrl+Space after "{" lists
// the area's substitutions.
TEST_F(GuideWalkTest, TheFormatOfAnAreaHintsItsSubstitutionsOnCtrlSpace) {
    host::TZepHostWindow window;
    Activate(window);
    ASSERT_TRUE(window.ShowPage(3));
    host::TPageView& page = *window.CurrentPage();
    QTreeWidgetItem* payer = nullptr;
    for (QTreeWidget* tree : page.findChildren<QTreeWidget*>()) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(u"Плательщик"_s, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            payer = found.first();
            tree->scrollToItem(payer);
            Click(*tree, tree->visualItemRect(payer).center());
            break;
        }
    }
    ASSERT_TRUE(payer);
    Settle();
    TObjectInspector* params = nullptr;
    for (TObjectInspector* inspector : Below<TObjectInspector>(page)) {
        if (inspector->objectName() == u"oiParams")
            params = inspector;
    }
    ASSERT_TRUE(params);
    QStringList hints;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Строка формата области [Плательщик.Формат]");
        auto& editor = Find<QWidget>(dialog, u"aeMain");
        Press(editor, u"Ctrl+End");
        Type(editor, u"{");
        Press(editor, u"Ctrl+Space");
        for (QListWidget* list : editor.findChildren<QListWidget*>()) {
            for (int row = 0; list->isVisible() && row < list->count(); ++row)
                hints << list->item(row)->text();
        }
        Press(editor, u"Escape");
        dialog.close();
    });
    Row(*params, u"Формат").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(hints.contains(u"ИНН"_s)) << hints.join(u'|').toStdString();
}

} // namespace
} // namespace tessara::test
