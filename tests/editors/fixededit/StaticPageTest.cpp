#include "editors/fixededit/StaticMainForm.h"
#include "editors/fixededit/StaticOptions.h"
#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/core/Settings.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "scriptedit/CustomEditor.h"
#include "support/OfficeDesktop.h"
#include "support/grid/GridDriver.h"
#include "templates/ExcelView.h"
#include "templates/SheetRoundTrip.h"
#include "templates/StubMatrix.h"
#include "templates/TemplateFiles.h"
#include "templates/model/EditorTools.h"
#include "templates/model/StaticTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tessara::fixededit {
namespace {

using namespace tessara::test;

struct TColumnDef {
    QString name;
    int kind = ColumnKind::Standard;
};

/// A multi-row page of `rows` rows with the given columns; the first column's cells read
/// "Статья N", the second's N * 10.
QString WritePage(const QString& fileName, int rows, const std::vector<TColumnDef>& columns) {
    templates::TStaticList list([](const Ref<IZorTemplate>& page) {
        return std::make_unique<templates::TStaticTemplate>(page, templates::TModelLevel::Basic);
    });
    auto* page = dynamic_cast<templates::TStaticTemplate*>(list.Add());
    page->PageName = u"Смета"_s;
    page->MultiRowReport = true;
    for (const TColumnDef& def : columns) {
        const Ref column = page->Table()->Add();
        column->SetName(def.name);
        column->SetFieldName(def.name);
        column->SetCaption(def.name);
        column->SetKind(def.kind);
    }
    page->TableRowCount = rows;
    const Ref stub = page->GetStubStratum();
    stub->Resize(rows, int(columns.size()));
    for (int k = 0; k < rows; ++k) {
        stub->SetValue(k, 0, u"Статья %1"_s.arg(k));
        stub->SetValue(k, 1, k * 10);
    }
    const QString path = TempPath(fileName);
    list.SaveToFile(path);
    return path;
}

class StaticPageTest : public WindowTest {
protected:
    StaticPageTest() {
        TSettings(u"Software\\tovena\\Tessara\\Spreadsheet"_s)
            .WriteString(u"Program"_s, u"/bin/true"_s);
        window = std::make_unique<TStaticMainForm>();
        Activate(*window);
    }
    ~StaticPageTest() override {
        dialogs.CancelAll();
        window->SetModified(false);
        window.reset();
    }

    void Open(const QString& path) {
        window->Files().OpenFiles(path, false);
        Settle();
    }
    TStaticTmpEditor& Page() { return dynamic_cast<TStaticTmpEditor&>(*window->ActiveEditor()); }
    TObjectInspector& Inspector() {
        if (!Page().Options().isVisible())
            Trigger(*window, u"tbParams");
        return Page().Options();
    }
    /// Saves, closes and opens the template again.
    void Reopen() {
        const QString path = window->FileName();
        ASSERT_TRUE(window->Files().Save(false));
        window->CloseAll();
        Open(path);
    }

    /// The office is out of reach, so that the edit goes to that program.
    const test::TWithoutOffice withoutOffice;
    std::unique_ptr<TStaticMainForm> window;
};

TEST_F(StaticPageTest, TheColumnSettingsDialogOrdersAndHidesColumnsAndTheValuesFollow) {
    EXPECT_FALSE(window->Action(u"tbDynamic")->isEnabled()) << "no page, no columns";
    Open(WritePage(u"смета.sts"_s, 3, {{u"Статья"_s}, {u"План"_s}, {u"Факт"_s}}));
    Page().SetStubValue(1, 2, u"факт 1"_s);
    window->SetModified(false);
    EXPECT_TRUE(window->Action(u"tbDynamic")->isEnabled());

    dialogs.Cancel();
    Trigger(*window, u"tbDynamic");
    EXPECT_FALSE(window->Modified()) << "a cancelled dialog changes nothing";

    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Настройка колонок");
        auto& columns = Find<QTableWidget>(dialog, u"cgColumns");
        ASSERT_EQ(columns.rowCount(), 3);
        columns.setCurrentCell(2, 0);
        Trigger(dialog, u"tbUp");
        EXPECT_EQ(columns.item(1, 0)->text(), u"Факт");
        EXPECT_EQ(columns.currentRow(), 1) << "the moved column stays current";
        columns.item(2, 0)->setCheckState(Qt::Unchecked);
        Choose(*qobject_cast<QComboBox*>(columns.cellWidget(0, 1)), u"Поубыванию"_s);
        Type(Find<QLineEdit>(dialog, u"edFilter"), u"Факт > 0");
        Find<QCheckBox>(dialog, u"chkHideData").setChecked(true);
        Click(Find<QPushButton>(dialog, u"btOk"), {5, 5});
    });
    Trigger(*window, u"tbDynamic");
    ASSERT_TRUE(dialogs.IsDone());

    TStaticTmpEditor& page = Page();
    const Ref table = page.Page()->Table();
    ASSERT_EQ(table->Count(), 3);
    EXPECT_EQ(table->Item(1)->Name(), u"Факт");
    EXPECT_EQ(table->Item(2)->Name(), u"План");
    EXPECT_TRUE(table->Item(2)->Hidden());
    EXPECT_EQ(table->Item(0)->Sort(), 2);
    EXPECT_EQ(page.GetStubValue(1, 1).ToString(), u"факт 1") << "the values follow by name";
    EXPECT_EQ(page.GetStubValue(2, 2).ToInt(), 20);
    EXPECT_EQ(page.Stub().GetColumn(1)->Caption(), u"Факт");
    EXPECT_EQ(Row(Inspector(), u"Filter").Text(), u"Факт > 0");
    EXPECT_TRUE(Row(Inspector(), u"HideData").Checked());
    EXPECT_TRUE(window->Modified());

    Reopen();
    EXPECT_EQ(Page().Page()->Table()->Item(1)->Name(), u"Факт");
    EXPECT_EQ(Page().GetStubValue(1, 1).ToString(), u"факт 1");
    EXPECT_TRUE(Page().Page()->HideData);
    EXPECT_EQ(Page().Page()->Filter, u"Факт > 0");
}

TEST_F(StaticPageTest, ThePageOptionsAreStoredAndReadBack) {
    Open(WritePage(u"параметры.sts"_s, 2, {{u"Статья"_s}, {u"Сумма"_s}}));
    TObjectInspector& inspector = Inspector();
    EXPECT_FALSE(Row(inspector, u"EmptyBelt").Checked());
    EXPECT_EQ(Row(inspector, u"MultiRowReport").Text(), u"Использовать");
    EXPECT_FALSE(HasRow(inspector, u"DropZeroRow")) << "kept, but not shown";

    const struct {
        QStringView tab;
        QStringView typed;
        QStringView shown;
    } numbers[] = {{u"PageID", u"семь", u"-1"},
                   {u"PageID", u"12", u"12"},
                   {u"CollapseLevel", u"два", u"0"},
                   {u"CollapseLevel", u"2", u"2"}};
    for (const auto& number : numbers) {
        window->SetModified(false);
        Row(inspector, number.tab).Enter(number.typed);
        EXPECT_TRUE(window->Modified()) << "every option marks the page";
        EXPECT_EQ(Row(inspector, number.tab).Text(), number.shown)
            << number.typed.toString().toStdString();
    }
    EXPECT_EQ(Page().Page()->Page()->Settings()->Value(u"RowLevel"_s).ToInt(), 2);
    window->SetModified(false);
    Row(inspector, u"CalcResultLevels").ClickCheck();
    EXPECT_TRUE(Page().Page()->CalcTotalLevel);
    EXPECT_TRUE(window->Modified());

    window->SetModified(false);
    Row(inspector, u"HideResults").Pick(u"Удалять"_s);
    EXPECT_TRUE(Page().Page()->DeleteResults);
    EXPECT_TRUE(Page().Page()->Table()->Options() & 1) << "the hide bit goes to the table at once";
    EXPECT_TRUE(window->Modified());
    Row(inspector, u"EmptyBelt").ClickCheck();
    EXPECT_EQ(Row(inspector, u"EmptyBelt").Text(), u"Выводить");
    dialogs.Enter(u"Период\r\n\r\n Отдел \r\n"_s);
    Row(inspector, u"AdvParams").ClickEllipsis();
    EXPECT_EQ(Row(inspector, u"AdvParams").Text(), u"Период,Отдел");

    Reopen();
    TObjectInspector& again = Inspector();
    EXPECT_EQ(Row(again, u"PageID").Text(), u"12");
    EXPECT_EQ(Row(again, u"CollapseLevel").Text(), u"2");
    EXPECT_EQ(Row(again, u"HideResults").Text(), u"Удалять");
    EXPECT_EQ(Row(again, u"EmptyBelt").Text(), u"Выводить");
    EXPECT_EQ(Row(again, u"AdvParams").Text(), u"Период,Отдел");
    const Ref params = Page().Page()->Page()->TempParams();
    ASSERT_EQ(params->Count(), 2);
    EXPECT_EQ(params->Flags(params->IndexOf(u"Отдел"_s)), ParamPlace::Extra);

    Row(again, u"HideResults").Pick(u"Выводить"_s);
    EXPECT_FALSE(Page().Page()->DeleteResults);
    EXPECT_FALSE(Page().Page()->HideResults);
    Row(again, u"MultiRowReport").ClickCheck();
    EXPECT_FALSE(Page().findChild<QAction*>(u"tbStandardColumns"_s)->isEnabled())
        << "the standard columns belong to a multi-row page";
}

TEST_F(StaticPageTest, OptionCellsTickTheirItemsAndScriptCellsKeepTheirScripts) {
    Open(WritePage(u"опции.sts"_s, 3,
                   {{u"Статья"_s}, {u"Сумма"_s}, {u"Опции"_s}, {u"Расчет"_s, ColumnKind::Script}}));
    TCoolGrid& grid = Page().StubGrid();
    Page().SetStubValue(1, 2, u"скрыть,пропустить"_s);
    EXPECT_EQ(Cell(grid, 1, u"Опции").TickedItems(), (QStringList{u"скрыть"_s, u"пропустить"_s}));
    EXPECT_EQ(Cell(grid, 1, u"Опции").Look().color, QApplication::palette().color(QPalette::Button))
        << "a skipped row is drawn as a button";
    EXPECT_NE(Cell(grid, 0, u"Опции").Look().color,
              QApplication::palette().color(QPalette::Button));
    Cell(grid, 1, u"Опции").Tick(u"пропустить"_s);
    EXPECT_EQ(Page().GetStubValue(1, 2).ToString(), u"скрыть");
    Cell(grid, 1, u"Опции").Tick(u"итог"_s);
    EXPECT_EQ(Page().GetStubValue(1, 2).ToString(), u"итог,скрыть") << "kept sorted";
    EXPECT_FALSE(Cell(grid, 1, u"Опции").AcceptsTyping());
    EXPECT_EQ(GridColumn(grid, u"Опции").Title().textColor, QColor(Qt::blue));

    EXPECT_TRUE(Cell(grid, 0, u"Расчет").Look().style.testFlag(ebsEllipsis));
    EXPECT_FALSE(Cell(grid, 0, u"Сумма").Look().style.testFlag(ebsEllipsis));
    Page().SetStubValue(0, 3, u" ~начало Результат := 1 конец."_s);
    QString offered;
    dialogs.Handle([&](QWidget& dialog) {
        auto* editor = dialog.findChild<scriptedit::TCustomEditor*>();
        ASSERT_TRUE(editor);
        offered = editor->Text();
        editor->SetText(u"начало Результат := 2 конец."_s);
        Trigger(dialog, u"tbOk");
    });
    Cell(grid, 0, u"Расчет").ClickEllipsis();
    EXPECT_EQ(offered.trimmed(), u"начало Результат := 1 конец.");
    EXPECT_EQ(Page().GetStubValue(0, 3).ToString().trimmed(), u"~начало Результат := 2 конец.");
}

TEST_F(StaticPageTest, AStoredSheetViewOpensAtOnceFollowsTheRowsAndGivesTheParameters) {
    const QString path = WritePage(u"вид.sts"_s, 2, {{u"Статья"_s}, {u"Сумма"_s}});
    Open(path);
    templates::TExcelView& view = Page().View();
    EXPECT_FALSE(view.HasExcelView());
    // A new view is laid out from the matrix: its heading names the columns, its rows are empty.
    const Ref book = view.GetExcelView();
    const templates::TNamePosition place = templates::GetSheetNamePosition(book, u"TableRow"_s);
    ASSERT_GT(place.row, 1);
    EXPECT_EQ(book->CellValue(place.row, place.column).ToString(), u"Статья");
    EXPECT_TRUE(book->CellValue(place.row + 1, place.column).ToString().isEmpty());
    EXPECT_EQ(book->Book().Sheet(1).Format({place.row + 1, place.column + 1}).numberFormat,
              u"General")
        << "a number column of the matrix is laid out as text, so that a total keeps its text";
    book->SetCellValue(1, 2, u"Отчет за <Период> по <Отделу>"_s);
    book->SetCellValue(place.row + 1, place.column + 1, u"=сумма"_s);
    book->SetCellValue(place.row + 4, 2, u"Исполнитель: <Исполнитель>"_s);
    Page().SetModified(true);
    Reopen();

    TStaticTmpEditor& page = Page();
    ASSERT_TRUE(page.View().Loaded()) << "a stored view is opened with the page";
    const Ref params = page.Page()->Page()->TempParams();
    ASSERT_EQ(params->Count(), 3);
    EXPECT_EQ(params->Flags(params->IndexOf(u"Период"_s)), ParamPlace::Title);
    EXPECT_EQ(params->Flags(params->IndexOf(u"Исполнитель"_s)), ParamPlace::Footer);

    const Ref stored = page.View().Loaded();
    page.Stub().Records().SetRecNo(1);
    Trigger(*page.Stub().Widget(), u"tbAdd");
    EXPECT_EQ(stored->CellValue(place.row + 2, place.column + 1).ToString(), u"=сумма")
        << "the new row is a copy of the row above it";
    EXPECT_EQ(templates::GetSheetNamePosition(stored, u"TableRow"_s).row, place.row);
    EXPECT_EQ(stored->CellValue(place.row + 5, 2).ToString(), u"Исполнитель: <Исполнитель>");
    page.Stub().Records().SetRecNo(2);
    stored->SetCellValue(place.row + 2, place.column, u"вторая"_s);
    Trigger(*page.Stub().Widget(), u"tbUp");
    EXPECT_EQ(stored->CellValue(place.row + 1, place.column).ToString(), u"вторая")
        << "moving a row moves its view row";
    Trigger(*page.Stub().Widget(), u"tbDelete");
    EXPECT_EQ(stored->CellValue(place.row + 4, 2).ToString(), u"Исполнитель: <Исполнитель>");

    // The view's own edit: the matrix is filled in for the edit and cleared from what comes back.
    page.SetStubValue(0, 0, u"Первая"_s);
    // The view's two buttons stay hidden, so their operations are called here.
    page.tbEditViewClick();
    ASSERT_TRUE(page.SheetEdit().Running());
    const Ref edited = templates::CreateXLSContainer();
    edited->OpenFile(page.SheetEdit().FileName());
    EXPECT_EQ(edited->CellValue(place.row + 1, place.column).ToString(), u"Первая");
    edited->SetCellValue(2, 2, u"Подпись"_s);
    edited->SaveFile(page.SheetEdit().FileName());
    dialogs.Answer(Button::Yes, u"Принять изменения"_s);
    Click(Find<QPushButton>(page, u"btnFinishSheet"), {5, 5});
    EXPECT_EQ(page.View().Loaded()->CellValue(2, 2).ToString(), u"Подпись");
    EXPECT_TRUE(page.View().Loaded()->CellValue(place.row + 1, place.column).ToString().isEmpty());

    dialogs.Answer(Button::Yes, u"Очистить Excel-представление шаблона?"_s);
    page.tbDeleteExcelViewClick();
    EXPECT_FALSE(page.View().HasExcelView());
    Reopen();
    EXPECT_FALSE(Page().View().HasExcelView());
    EXPECT_EQ(Page().Page()->Page()->TempParams()->Count(), 0);
}

} // namespace
} // namespace tessara::fixededit
