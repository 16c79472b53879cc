#include "platform/api/ReportSheet.h"
#include "platform/api/ReportTemplates.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "support/WindowTest.h"
#include "viewer/ShowMatrix.h"
#include "viewer/ShowReportObjects.h"
#include "viewer/ShowTemplates.h"
#include "viewer/ShowVariables.h"
#include "viewer/UlxShow.h"
#include "viewer/model/ReportObjectText.h"

#include <QListWidget>
#include <QTabWidget>

namespace tessara::viewer {
namespace {

using test::Find;
using testing::ElementsAre;

QStringList Column(TStaticSet& data, int field) {
    QStringList values;
    data.ForEachRecord([&] { values << data.Fields()[field].AsString(); });
    return values;
}

QStringList Titles(TStaticSet& data) {
    QStringList titles;
    for (const TField* field : data.Fields())
        titles << field->DisplayLabel();
    return titles;
}

class TIndex : public TAutoObject<IZorIndex> {
public:
    int Count() const override { return 3; }
    Variant Value(int index) const override { return std::vector<Variant>{7, 2.5, u"к"_s}[index]; }
    int CellType(int index) const override { return std::vector{2, 3, 9}[index]; }
};

class TMatrix : public TInterfacedObject<IMatrix> {
public:
    TMatrix(int lastRow) : m_lastRow(lastRow) {}
    int FirstRow() override { return 1; }
    int LastRow() override { return m_lastRow; }
    int FirstColumn() override { return 5; }
    int LastColumn() override { return 7; }
    QString ColumnName(int column) override { return u"Графа %1"_s.arg(column); }
    QString CellText(int row, int column) override { return u"%1:%2"_s.arg(row).arg(column); }

private:
    int m_lastRow;
};

TEST(ReportObjectText, CellsTypesAndPlacements) {
    const std::vector<std::tuple<int, Variant, QString>> cells{
        {ZorCellType::Empty, u"x"_s, u"Null"_s},
        {ZorCellType::Boolean, -1, u"Истина"_s},
        {ZorCellType::Boolean, true, u"Истина"_s},
        {ZorCellType::Boolean, 1, u"Ложь"_s},
        {ZorCellType::Float, 2.5, u"2,50"_s},
        {ZorCellType::Float, 1200.5, u"1200,50"_s},
        {ZorCellType::Float, 12345678901.0, u"1,23456789E+10"_s},
        {ZorCellType::Text, u"Всего расходов"_s, u"\"Всего расходов\""_s},
        {ZorCellType::Integer, 42, u"42"_s},
        {9, u"свой"_s, u"свой"_s},
    };
    for (const auto& [type, value, text] : cells)
        EXPECT_EQ(CellText(type, value), text) << text.toStdString();
    EXPECT_EQ(CellTypeName(ZorCellType::Float), u"Дробной");
    EXPECT_EQ(CellTypeName(9), u"");
    EXPECT_EQ(ParamPlacement(6), u"Глобальный параметр,Локальный параметр");
    EXPECT_EQ(ParamPlacement(1 | 32), u"");
    EXPECT_EQ(ParamPlacement(8 | 16), u"Заголовок,Метка");
}

class ReportObjectViewersTest : public test::WindowTest {
protected:
    /// A sheet whose stub stratum has columns that repeat names, a long text, an empty cell and
    /// a fraction.
    static Ref<IZorSheet> Sheet(const QString& stratumName) {
        const auto sheet = CreateObject<IZorSheet>(CLSID_ZorSheet);
        const auto stratum = sheet->Add(stratumName);
        stratum->Resize(1, 4);
        for (const auto& [column, name] : std::vector<std::pair<int, QString>>{
                 {0, u"Итог"_s}, {2, u"итог"_s}, {3, u"Column_1"_s}})
            stratum->SetColumnName(column, name);
        stratum->SetValue(0, 0, u"Всего расходов"_s);
        stratum->SetValue(0, 2, 1200.5);
        return sheet;
    }
};

TEST_F(ReportObjectViewersTest, StratumFieldsGoByPositionAndValuesStayWhole) {
    TfShowZorStratum window;
    window.Fill(Sheet(u"StubStratum"_s)->Item(0));
    EXPECT_EQ(window.windowTitle(), u"Слой - \"StubStratum\"");
    EXPECT_THAT(Titles(window.Data()), ElementsAre(u"Итог", u"Column_1", u"итог", u"Column_1"));
    ASSERT_EQ(window.Data().RecordCount(), 1);
    EXPECT_EQ(Column(window.Data(), 0), QStringList{u"\"Всего расходов\""_s});
    EXPECT_EQ(Column(window.Data(), 1), QStringList{u"Null"_s});
    EXPECT_EQ(Column(window.Data(), 2), QStringList{u"1200,50"_s});
}

TEST_F(ReportObjectViewersTest, AKeptSheetWindowShowsOnlyItsLastSheet) {
    TfShowZorSheet window;
    window.Fill(Sheet(u"Первый"_s));
    const auto second = Sheet(u"Второй"_s);
    second->Add(u"Итоги"_s)->Resize(2, 1);
    window.Fill(second);
    auto& list = Find<QListWidget>(window, u"lbZorSheet");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), u"Второй");
    dialogs.Handle([](QWidget& stratum) {
        EXPECT_EQ(stratum.windowTitle(), u"Слой - \"Итоги\"");
        dynamic_cast<QDialog&>(stratum).accept();
    });
    window.OpenStratum(1);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ReportObjectViewersTest, IndexAndParametersAreFilledFromEmpty) {
    TfShowZorIndex index;
    index.Fill(MakeRef<TIndex>());
    index.Fill(MakeRef<TIndex>());
    EXPECT_THAT(Column(index.Data(), 0), ElementsAre(u"7", u"2,50", u"к"));
    EXPECT_THAT(Column(index.Data(), 1), ElementsAre(u"Целый", u"Дробной", u""));

    const auto page = CreateObject<IZorTemplates>(CLSID_Templates)->Add();
    page->TempParams()->Add(u"Период"_s, 6);
    page->TempParams()->Add(u"Отдел"_s, 1);
    TfShowTempParamsX params;
    params.Fill(page->TempParams());
    params.Fill(page->TempParams());
    EXPECT_EQ(params.windowTitle(), u"Показать параметры шаблона");
    EXPECT_THAT(Column(params.Data(), 0), ElementsAre(u"Период", u"Отдел"));
    EXPECT_THAT(Column(params.Data(), 1),
                ElementsAre(u"Глобальный параметр,Локальный параметр", u""));
}

TEST_F(ReportObjectViewersTest, MatrixColumnsCountFromTheFirstAndNumberTheirTitles) {
    TfShowMatrix window;
    window.Fill(MakeRef<TMatrix>(0));
    QStringList names;
    for (const TField* field : window.Data().Fields())
        names << field->FieldName();
    EXPECT_THAT(names, ElementsAre(u"Row", u"Col0", u"Col1", u"Col2"));
    EXPECT_EQ(window.Data().RecordCount(), 0);
    QStringList numbers;
    for (const TGridColumn* column : window.Grid().Columns())
        numbers << column->Title().subCaption;
    EXPECT_THAT(numbers, ElementsAre(u"", u"5", u"6", u"7"));
    EXPECT_EQ(window.Grid().Columns()[1].Caption(), u"Графа 5");

    window.Fill(MakeRef<TMatrix>(2));
    EXPECT_THAT(Column(window.Data(), 0), ElementsAre(u"1", u"2"));
    EXPECT_THAT(Column(window.Data(), 3), ElementsAre(u"1:7", u"2:7"));
}

TEST_F(ReportObjectViewersTest, TheStreamIsSavedWholeAndStaysWhereItStood) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(char(i * 7));
    const Ref<IStream> stream = MakeStream(bytes);
    stream->Data().Seek(10);
    const QString file = QDir::home().filePath(u"поток.bin"_s);
    dialogs.Handle([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), u"IStream");
        auto& inspector = Find<TObjectInspector>(window, u"oiStream");
        EXPECT_EQ(inspector.PropByTab(u"Position"_s).Value(), u"10");
        EXPECT_EQ(inspector.PropByTab(u"Size"_s).Value(), u"100");
        dialogs.ChooseFile(file);
        test::Trigger(window, u"bSaveToFile");
        dynamic_cast<QDialog&>(window).accept();
    });
    ShowObjectInViewer(stream);
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(stream->Data().Position(), 10);
}

TEST_F(ReportObjectViewersTest, TemplatePagesShowCopiesOfTheScriptsTemplates) {
    const auto templates = CreateTemplateCollection();
    templates->LoadFromFile(test::SourcePath(u"samples/budget.sts"_s));
    ASSERT_EQ(templates->Count(), 2);
    templates->Item(1)->Settings()->SetValue(u"PageName"_s, QString());
    const QString before = templates->Text();

    TfShowZorTemplates window;
    ASSERT_TRUE(window.Fill(templates));
    ASSERT_EQ(window.Pages().count(), 2);
    EXPECT_EQ(window.Pages().tabText(0), u"Доходы");
    EXPECT_EQ(window.Pages().tabText(1), u"Страница_1");
    EXPECT_EQ(templates->Text(), before);

    ASSERT_TRUE(window.Fill(templates->Item(0)));
    EXPECT_EQ(window.Pages().count(), 1);
    EXPECT_FALSE(window.Fill(templates->Item(0)->TempParams()));
    EXPECT_EQ(window.Pages().count(), 1);

    // A column set alone opens in the layout window, shown through the viewer's launcher.
    dialogs.Handle([](QWidget& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Раскладка");
        EXPECT_TRUE(Find<QWidget>(shown, u"ColumnHost").isVisible());
        dynamic_cast<QDialog&>(shown).accept();
    });
    ShowObjectInViewer(templates->Item(0)->TableInfo());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(templates->Text(), before);
}

TEST_F(ReportObjectViewersTest, TheCollectionsKeptSheetWindowStartsEmptyForEachSheet) {
    const auto collection = CreateObject<IVariables>(CLSID_Variables);
    const auto second = Sheet(u"Второй"_s);
    second->Add(u"Итоги"_s);
    collection->SetValue(u"Первый"_s, Variant(Ref<IUnknown>(Sheet(u"Первый"_s))));
    collection->SetValue(u"Второй"_s, Variant(Ref<IUnknown>(second)));
    TfShowVafiables window;
    window.Fill(collection);
    const auto open = [&](const QString& name, QStringList expected) {
        dialogs.Handle([expected](QWidget& shown) {
            auto& list = Find<QListWidget>(shown, u"lbZorSheet");
            QStringList names;
            for (int i = 0; i < list.count(); ++i)
                names << list.item(i)->text();
            EXPECT_EQ(names, expected);
            dynamic_cast<QDialog&>(shown).accept();
        });
        for (TProperty* row : window.Inspector().Properties())
            if (row->Name() == name)
                row->PressEditButton();
    };
    open(u"Второй"_s, {u"Второй"_s, u"Итоги"_s});
    open(u"Первый"_s, {u"Первый"_s});
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::viewer
