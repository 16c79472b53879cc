#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/Property.h"
#include "sheet/editor/MultiRowDlg.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetOptions.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "templates/model/StaticTemplate.h"

namespace tessara::sheet {
namespace {

using namespace tessara::test;

/// The multi-row dialog over a sheet of its own: a table from B3 with the columns Имена,
/// Опции, Сумма and Итог, two rows and a signature below them.
class MultiRowTest : public WindowTest {
protected:
    MultiRowTest() : book(CreateF1Book()), columns(CreateObject<ITableInfoX>(CLSID_TableInfo)) {
        for (const auto& [name, type] : {std::pair{u"Имена"_s, ColumnValueType::String},
                                         std::pair{u"Опции"_s, ColumnValueType::String},
                                         std::pair{u"Сумма"_s, ColumnValueType::Fraction},
                                         std::pair{u"Итог"_s, ColumnValueType::Fraction}}) {
            const Ref<IColumnInfoX> column = columns->Add();
            column->SetName(name);
            column->SetValueType(type);
        }
        columns->SetTableRowCount(2);
        book->SetText(3, 2, u"Доход"_s);
        book->SetText(3, 4, u"10"_s);
        book->SetFormula(3, 5, u"D3*2"_s);
        book->SetText(4, 2, u"Расход"_s);
        book->SetText(4, 4, u"~Формула := ПолучитьЧисло(\"Доход\", \"Сумма\");"_s);
        book->SetText(5, 2, u"Подпись"_s);
        book->SetText(6, 2, u"Дата"_s);
        for (const auto& [row, height] : {std::pair{3, 300}, {4, 500}, {5, 600}, {6, 700}})
            book->SetRowHeight(row, height);
        dialog.FirstRow = 3;
        dialog.FirstCol = 2;
        dialog.RowCount = 2;
        dialog.Book = book;
        dialog.Columns = columns;
    }

    /// Runs the dialog from the active cell (row, col); `act` works in it, and the dialog is
    /// closed afterwards as Escape closes it.
    void Run(int row, int col, std::function<void()> act) {
        book->SetSelection(row, col, row, col);
        dialogs.Handle([&](QWidget& shown) {
            act();
            shown.close();
        });
        dialog.Execute();
        EXPECT_TRUE(dialogs.IsDone());
    }

    QString Field(const QString& name) { return dialog.Rows()[name].AsString(); }

    TSandbox sandbox;
    Ref<IF1Book> book;
    Ref<ITableInfoX> columns;
    TMultiRowDlg dialog{nullptr};
};

TEST_F(MultiRowTest, AddedRowsAreNamedUniquelyAndEveryRowBelowKeepsItsHeight) {
    Run(3, 4, [&] {
        EXPECT_EQ(dialog.Rows().RecNo(), 1);
        EXPECT_EQ(dialog.Grid().SelectedColumn()->Caption(), u"Сумма");
        EXPECT_EQ(Field(u"Name"_s), u"Доход");
        dialog.tbAddClick();
        EXPECT_EQ(Field(u"Name"_s), u"Строка_1");
        EXPECT_EQ(dialog.Rows().RecNo(), 2);
        dialog.tbAddClick();
        EXPECT_EQ(Field(u"Name"_s), u"Строка_2");
        // a name that another row has gets the mark
        dialog.Rows().Edit();
        dialog.Rows()[u"Name"_s].SetAsString(u"Доход"_s);
        dialog.Rows().Post();
        EXPECT_EQ(Field(u"Name"_s), u"Доход_Изменено");
        // the options are ticked in the list and stored sorted
        TGridColumn& options = dialog.Grid().Columns().ColumnByName(u"Options"_s);
        const QStringList& words = options.PickList();
        options.TickListItem(words, int(words.indexOf(u"после"_s)), true);
        options.TickListItem(words, int(words.indexOf(u"итог"_s)), true);
        options.TickListItem(words, int(words.indexOf(u"пусто"_s)), true);
        options.TickListItem(words, int(words.indexOf(u"пусто"_s)), false);
        EXPECT_EQ(Field(u"Options"_s), u"итог,после");
    });
    EXPECT_EQ(dialog.RowCount, 4);
    EXPECT_EQ(columns->TableRowCount(), 4);
    const QStringList names{u"Доход"_s,  u"Строка_1"_s, u"Доход_Изменено"_s,
                            u"Расход"_s, u"Подпись"_s,  u"Дата"_s};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(book->Text(3 + i, 2), names[i]);
    EXPECT_EQ(book->Text(5, 3), u"итог,после");
    EXPECT_EQ(book->Formula(3, 5), u"D3*2");
    EXPECT_EQ(book->RowHeight(6), 500);
    EXPECT_EQ(book->RowHeight(7), 600);
    EXPECT_EQ(book->RowHeight(8), 700);

    // Deleting a row in the middle pulls the rows below up, heights with them.
    Run(4, 2, [&] { dialog.tbDelClick(); });
    EXPECT_EQ(dialog.RowCount, 3);
    EXPECT_EQ(book->Text(4, 2), u"Доход_Изменено");
    EXPECT_EQ(book->Text(6, 2), u"Подпись");
    EXPECT_EQ(book->RowHeight(5), 500);
    EXPECT_EQ(book->RowHeight(6), 600);
    EXPECT_EQ(book->RowHeight(7), 700);
}

TEST_F(MultiRowTest, LongScriptsSurviveAndReferencesAreListed) {
    const QString longScript = u"~Формула := "_s + QString(7000, u'1') + u";"_s;
    book->SetText(3, 5, longScript);
    book->SetText(4, 3, u"скрыть"_s);
    Run(3, 2, [&] {
        EXPECT_EQ(Field(u"StubField3"_s), longScript);
        dialogs.ExpectMessage(u"Найдены ссылки на текущую строку:\nРасход"_s);
        dialog.tbRefsClick();
        dialog.Rows().Next();
        dialogs.ExpectMessage(u"Ссылки не текущую строку не найдены."_s);
        dialog.tbRefsClick();
    });
    EXPECT_EQ(book->Text(3, 5), longScript);
    EXPECT_EQ(book->Text(4, 3), u"скрыть");

    const Ref<IZorStratum> stub = CreateObject<IZorSheet>(CLSID_ZorSheet)->Add(u"S"_s);
    dialog.FillSheetObject(stub);
    EXPECT_EQ(stub->RowCount(), 2);
    EXPECT_EQ(stub->ColumnName(3), u"Итог");
    EXPECT_EQ(stub->Value(0, 3).ToString(), longScript);
}

TEST_F(MultiRowTest, ExportWritesTheRowsWithFormulasAsScripts) {
    book->SetFormula(4, 5, u"IF(D3>0;D3;E3)"_s);
    book->SetText(4, 2, {});
    const QString path = TempPath(u"rows.xml"_s);
    Run(3, 2, [&] {
        dialogs.ChooseFile(path);
        dialog.tbExportClick();
    });
    const TXmlDocument document = TXmlDocument::Load(path);
    EXPECT_EQ(document.Root().Name(), u"Template");
    const Ref<IZorStratum> back = CreateObject<IZorSheet>(CLSID_ZorSheet)->Add(u"S"_s);
    back->LoadFromXML(document.Root());
    ASSERT_EQ(back->RowCount(), 2);
    EXPECT_EQ(back->Value(1, 0).ToString(), u"Строка1");
    EXPECT_EQ(back->Value(0, 3).ToString(),
              u"~Формула: Дробное;\r\nначало\r\n  Формула := Сумма.КакДробное*2\r\nконец.");
    const QString script = back->Value(1, 3).ToString();
    EXPECT_TRUE(script.contains(u"Если (ПолучитьЧисло(\"Доход\", \"Сумма\") >0)"));
    EXPECT_TRUE(script.contains(u"    тогда \r\n"));
    EXPECT_TRUE(
        script.contains(u"    иначе \r\n      Формула := ПолучитьЧисло(\"Доход\", \"Итог\") "));
}

/// The dialog and the script button in Editor's template window.
class MultiRowWindowTest : public WindowTest {
protected:
    MultiRowWindowTest() {
        window = std::make_unique<TSheetMainForm>();
        window->show();
        Activate(*window);
    }
    ~MultiRowWindowTest() override {
        dialogs.CancelAll();
        for (TSheetTmpEditor* page : window->TemplateWindows())
            page->SetModified(false);
        window.reset();
    }

    /// main.clm laid out: a table in row 5 from B, the copy area rows 4 to 7, a break under it.
    TSheetTmpEditor& LayOutPage() {
        window->OpenFile(SourcePath(u"samples/main.clm"_s), false);
        Settle();
        TSheetTmpEditor& page = *window->ActiveWindow();
        const Ref<IF1Book>& book = page.Book();
        book->SetText(5, 2, u"10"_s);
        book->SetFormula(5, 3, u"IF(B5>0;B5;0)"_s);
        book->SetText(6, 2, u"Итого"_s);
        book->SetText(7, 2, u"Подпись"_s);
        book->SetRowHeight(6, 555);
        book->SetRowHeight(7, 777);
        book->SetSelection(5, 2, 5, 3);
        dialogs.Answer(Button::Yes, u"Задать ячейку таблицы?"_s)
            .Answer(Button::Ok, u"Область таблицы"_s);
        page.Commands().tbTableClick();
        page.Page()->TopRow = 4;
        page.Page()->BottomRow = 7;
        book->AddRowPageBreak(8);
        EXPECT_TRUE(dialogs.IsDone());
        return page;
    }

    void SetMultiRow(TSheetTmpEditor& page, bool on) {
        page.Options().Item(u"MultiRowReport"_s)->ApplyCheckState(CheckStateOf(on));
    }

    TSandbox sandbox;
    std::unique_ptr<TSheetMainForm> window;
};

TEST_F(MultiRowWindowTest, TheTableOfAMultiRowPageGrowsWithItsCopyAreaAndBreaks) {
    TSheetTmpEditor& page = LayOutPage();
    EXPECT_FALSE(page.Commands().Button(u"tbCoolGrid")->isEnabled());
    SetMultiRow(page, true);
    EXPECT_TRUE(page.Commands().Button(u"tbCoolGrid")->isEnabled());
    EXPECT_TRUE(page.Commands().Button(u"tbScript")->isEnabled());
    page.SetModified(false);

    page.Book()->SetSelection(5, 2, 5, 2);
    dialogs.Handle([](QWidget& shown) {
        static_cast<TMultiRowDlg&>(shown).tbAddClick();
        static_cast<TMultiRowDlg&>(shown).tbAddClick();
        shown.close();
    });
    Trigger(page, u"tbCoolGrid");
    EXPECT_TRUE(dialogs.IsDone());
    const Ref<IF1Book>& book = page.Book();
    EXPECT_EQ(page.Page()->TableRowCount, 3);
    EXPECT_EQ(page.Page()->BottomRow, 9);
    EXPECT_EQ(book->NextRowPageBreak(1), 10);
    EXPECT_EQ(book->Text(8, 2), u"Итого");
    EXPECT_EQ(book->RowHeight(8), 555);
    EXPECT_EQ(book->RowHeight(9), 777);
    EXPECT_TRUE(page.IsModified());

    // Switched off, the buttons go, and come back with the page after a reload.
    SetMultiRow(page, false);
    EXPECT_FALSE(page.Commands().Button(u"tbCoolGrid")->isEnabled());
    SetMultiRow(page, true);
    const QString path = TempPath(u"multi.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    ASSERT_TRUE(window->miCloseAllClick());
    window->OpenFile(path, false);
    Settle();
    EXPECT_TRUE(window->ActiveWindow()->Commands().Button(u"tbScript")->isEnabled());
}

TEST_F(MultiRowWindowTest, TheStaticExportCarriesTheRowsAsItsStub) {
    TSheetTmpEditor& page = LayOutPage();
    const QString sts = TempPath(u"static.sts"_s);
    dialogs.ChooseFile(sts).ExpectMessage(u"Шаблонов экспортировано: 1"_s);
    window->tbExportToSSClick();
    EXPECT_TRUE(dialogs.IsDone());
    const std::unique_ptr<templates::TStaticList> list = NewStaticList();
    list->LoadFromFile(sts);
    ASSERT_EQ(list->Count(), 1);
    auto& exported = static_cast<templates::TStaticTemplate&>(*(*list)[0]);
    const Ref<IZorStratum> stub = exported.GetStubStratum();
    ASSERT_EQ(stub->RowCount(), 1);
    EXPECT_EQ(exported.TableRowCount, 1);
    const auto columns = page.Page()->Table()->Items();
    EXPECT_EQ(stub->ColumnName(1), columns[1]->Name());
    EXPECT_EQ(stub->Value(0, 0).ToString(), u"10");
    const QString script = stub->Value(0, 1).ToString();
    EXPECT_TRUE(script.startsWith(u"~Формула: Дробное;\r\nначало\r\n  Если ("_s))
        << script.toStdString();
    EXPECT_TRUE(script.contains(u"тогда") && script.contains(u"иначе"));
    EXPECT_FALSE(script.endsWith(u")\r\nконец."_s));

    // Saving the window under a static name writes this page alone, to that name.
    const QString one = TempPath(u"one.sts"_s);
    ASSERT_TRUE(page.SaveToFile(one));
    const std::unique_ptr<templates::TStaticList> again = NewStaticList();
    again->LoadFromFile(one);
    EXPECT_EQ(again->Count(), 1);
}

TEST_F(MultiRowWindowTest, TheScriptButtonWritesTheEditedScriptIntoTheCell) {
    TSheetTmpEditor& page = LayOutPage();
    SetMultiRow(page, true);
    page.Book()->SetSelection(6, 3, 6, 3);
    QString title;
    dialogs.Handle([&](QWidget& form) {
        title = form.windowTitle();
        Press(form, u"Ctrl+A, Delete");
        Type(form, u"Формула := 1;");
        dialogs.Answer(Button::Yes, u"Скрипт содержит ошибку"_s);
        Trigger(form, u"tbOk");
    });
    Trigger(page, u"tbScript");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(title, u"Скрипт ячейки \"$C$6\"");
    EXPECT_EQ(page.Book()->Text(6, 3).trimmed(), u"~Формула := 1;");
}

} // namespace
} // namespace tessara::sheet
