#include "EditorFixture.h"

namespace tessara::test {
namespace {

class InspectorTest : public EditorTest {
protected:
    void Open(TxEnumTmplTypes kind, const QStringList& names) {
        editor->InitProperties(kind);
        editor->SetZorTemplate(PageWith(names));
        Show();
    }
    Ref<IColumnInfoX> Written(int index) { return editor->Template()->Item(index); }
};

TEST_F(InspectorTest, AComputedFieldGetsAFreeNameWithoutMessages) {
    Open(enmXLM, {u"Код"_s});
    Row(Inspector(), u"ChartColumnType").Pick(u"Вычислимое поле"_s);
    EXPECT_EQ(Row(Inspector(), u"FieldName").Text(), u"Calc1");
    Press(u"tbNew"_s);
    Row(Inspector(), u"ChartColumnType").Pick(u"Поле"_s);
    Row(Inspector(), u"ChartColumnType").Pick(u"Вычислимое поле"_s);
    // Control templates allow repeated field names, but an automatic one is always new.
    EXPECT_NE(Row(Inspector(), u"FieldName").Text(), u"Calc1");
    EXPECT_FALSE(Row(Inspector(), u"FieldName").Text().isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(InspectorTest, TypedFieldNamesAreChecked) {
    Open(enmXLC, {u"A"_s});
    Press(u"tbNew"_s);
    Press(u"tbNew"_s);
    const QString taken = Row(Inspector(), u"FieldName").Text();
    editor->ScrollColsBy(-1);
    dialogs.ExpectMessage(u"Имя вычислимого поля должно быть уникальным"_s);
    Row(Inspector(), u"FieldName").Enter(taken);
    EXPECT_TRUE(dialogs.IsDone());
    dialogs.ExpectMessage(u"Имя поля не может быть пустым"_s);
    Row(Inspector(), u"FieldName").Enter(u" ");
    EXPECT_TRUE(dialogs.IsDone());
    Row(Inspector(), u"FieldName").Enter(u"Остаток");
    EXPECT_EQ(Written(1)->FieldName(), u"Остаток");
}

TEST_F(InspectorTest, ScriptsFollowTheColumnType) {
    Open(enmXLC, {u"Сумма"_s, u"Налог"_s});
    Press(u"tbNew"_s);
    Row(Inspector(), u"ColumnType").Pick(u"Скрипт"_s);
    EXPECT_FALSE(HasRow(Inspector(), u"ValueType"));
    EXPECT_EQ(Row(Inspector(), u"Function").Text(), u"Суммировать");
    EXPECT_EQ(Written(1)->ValueType(), ColumnValueType::Fraction);
    TStaticSet& set = control->Context().columns.Set();
    set.Edit();
    control->Context().columns.Fields().Script.SetValue(
        u"начало Результат := Сумма + Налог конец."_s);
    set.Post();
    Row(Inspector(), u"ColumnType").Pick(u"Вычислимое поле"_s);
    EXPECT_EQ(Written(1)->Script(), u"начало Результат := F_Сумма + F_Налог конец.");
    Row(Inspector(), u"ColumnType").Pick(u"Формула"_s);
    EXPECT_TRUE(Written(1)->Script().isEmpty());
}

TEST_F(InspectorTest, FlagsAndListsStoreTheirBits) {
    Open(enmXLC, {u"Код"_s});
    Press(u"tbNew"_s);
    Row(Inspector(), u"HideDinamic").ClickCheck();
    EXPECT_EQ(Row(Inspector(), u"HideDinamic").Text(), u"Скрывать");
    Row(Inspector(), u"ValueType").Pick(u"Строка"_s);
    EXPECT_EQ(Row(Inspector(), u"Size").Text(), u"255");
    Row(Inspector(), u"SingleValue").Pick(u"Объединять повторяющиеся строки"_s);
    Row(Inspector(), u"Group").Pick(u"Суммировать"_s);
    const Ref<IColumnInfoX> column = Written(1);
    EXPECT_TRUE(column->Required() & ColumnRequired::HideInDynamic);
    EXPECT_EQ(column->ValueType(), ColumnValueType::String);
    EXPECT_EQ(column->Options() & 0x800020, 0x800020);
    EXPECT_EQ(column->Group(), ColumnGroup::Sum);
    EXPECT_TRUE(control->ColumnsChanged());
}

TEST_F(InspectorTest, FilterMenuAndFind) {
    Open(enmXLC, {u"Сумма"_s, u"Код"_s, u"Сумма2"_s});
    TStaticSet& set = control->Context().columns.Set();
    TField& category = control->Context().columns.Fields().Category;
    set.First();
    set.Edit();
    category.SetValue(u"Бюджет"_s);
    set.Post();
    QToolBar& bar = *control->Grid().ToolBar();
    QWidget& filter = *bar.widgetForAction(control->Grid().Button(u"tbFilterType"));
    ASSERT_TRUE(filter.isVisible());
    dialogs.PickMenuItem(u"Только колонки алгоритма \"Бюджет\""_s);
    Click(filter, {8, 8});
    EXPECT_EQ(Names(), QStringList{u"Сумма"_s});
    dialogs.PickMenuItem(u"Все колонки"_s);
    Click(filter, {8, 8});
    EXPECT_EQ(Names().size(), 3);

    control->Grid().FindDlgFind(u"сумма"_s, false, false);
    EXPECT_EQ(editor->ColumnIndex(), 2);
    control->Grid().FindDlgFind(u"сумма"_s, false, false);
    EXPECT_EQ(editor->ColumnIndex(), 0);
    control->Grid().FindDlgFind(u"сумма"_s, true, false);
    EXPECT_EQ(editor->ColumnIndex(), 0);
}

} // namespace
} // namespace tessara::test
