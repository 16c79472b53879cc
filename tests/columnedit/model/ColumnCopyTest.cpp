#include "columnedit/model/ColumnCopy.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

class ColumnCopyTest : public testing::Test {
protected:
    ColumnCopyTest() { set.Open(); }

    Ref<IColumnInfoX> NewColumn() { return table->Add(); }
    void Read(const Ref<IColumnInfoX>& column) {
        set.Append();
        Copy().ReadColumn(column, f, false);
    }
    TColumnCopy Copy() {
        return {enabled, false, u"Зеп"_s, nullptr, [] { return 7; }};
    }

    TEnabledProperties enabled;
    TStaticSet set;
    TColumnRecords f{set};
    Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
};

TEST_F(ColumnCopyTest, EmptyListCopiesOnlyTheIdentity) {
    const Ref<IColumnInfoX> column = NewColumn();
    column->SetName(u"Сумма"_s);
    column->SetFieldName(u"SUMMA"_s);
    column->SetCaption(u"Итог"_s);
    column->SetCategory(u"Алг"_s);
    column->SetValueSize(12);
    column->SetRequired(ColumnRequired::Automatic | ColumnRequired::AlwaysOutput);
    column->SetKind(ColumnKind::Result);
    Read(column);
    EXPECT_TRUE(f.FieldName.AsString().isEmpty());
    EXPECT_EQ(f.Caption.AsString(), u"Итог");
    EXPECT_EQ(f.Category.AsString(), u"Алг");
    EXPECT_EQ(f.ValueSize.AsInteger(), 0);
    EXPECT_EQ(f.ColumnType.AsInteger(), ColType::Field);
    EXPECT_EQ(f.Type.AsInteger(), FieldType::Standard);
    EXPECT_EQ(f.Required.AsInteger(), ColumnRequired::AlwaysOutput);

    set.Edit();
    f.Name.SetValue(u"Сумма"_s);
    set.Post();
    const Ref<IColumnInfoX> written = NewColumn();
    Copy().WriteColumn(f, written);
    EXPECT_EQ(written->Name(), u"Сумма");
    EXPECT_EQ(written->Kind(), ColumnKind::Standard);
    EXPECT_TRUE(written->FieldName().isEmpty());
}

TEST_F(ColumnCopyTest, ScriptColumnsAndOffsets) {
    enabled.SetProperties({prColumnType, prType, prValueType, prGroup, prOffset});
    const Ref<IColumnInfoX> script = NewColumn();
    script->SetKind(ColumnKind::Script);
    script->SetValueType(ColumnValueType::Integer);
    script->SetRequired(ColumnRequired::NotInTotals);
    script->SetGroup(ColumnGroup::Sum);
    script->SetOffset(0);
    script->SetEnumOffset(0);
    script->SetHighDigit(5);
    Read(script);
    EXPECT_EQ(f.ColumnType.AsInteger(), ColType::Script);
    EXPECT_EQ(f.ValueType.AsInteger(), ColumnValueType::Fraction);
    EXPECT_EQ(script->Group(), ColumnGroup::None);
    EXPECT_EQ(f.Offset.AsInteger(), 1);
    EXPECT_EQ(f.EnumOffset.AsInteger(), 1);
    // a high digit survives only for integers and strings, and the script forced a fraction
    EXPECT_EQ(f.HighDigit.AsInteger(), 5);

    set.Edit();
    f.Group.SetValue(ColumnGroup::None);
    f.Required.SetValue(0);
    set.Post();
    const Ref<IColumnInfoX> written = NewColumn();
    Copy().WriteColumn(f, written);
    EXPECT_TRUE(written->Required() & ColumnRequired::NotInTotals);
    EXPECT_EQ(written->Kind(), ColumnKind::Script);
}

TEST_F(ColumnCopyTest, ParametersAndNamedProperties) {
    enabled.SetProperties({prParams, prTitleColor, prDBTableName});
    const Ref<IColumnInfoX> column = NewColumn();
    column->Properties()->SetValue(u"Ширина"_s, 10);
    column->Properties()->SetValue(u"_TitleColor"_s, u"не число"_s);
    column->Properties()->SetValue(u"_TableName"_s, u"Зеп=DOCS\r\nКестор=D"_s);
    set.Append();
    Copy().ReadColumn(column, f, true);
    EXPECT_EQ(f.Parameters.AsString().trimmed(), u"Ширина=10");
    EXPECT_EQ(f.TitleColor.AsInteger(), 0);
    EXPECT_EQ(f.InterfaceTableName.AsString(), u"DOCS");

    set.Edit();
    f.Parameters.SetValue(u"_Скрытый=1\r\nВидимый=2"_s);
    set.Post();
    const Ref<IColumnInfoX> written = NewColumn();
    Copy().WriteColumn(f, written);
    EXPECT_EQ(written->Properties()->Value(u"_Скрытый"_s).ToString(), u"1");
    EXPECT_EQ(written->Properties()->Value(u"Видимый"_s).ToString(), u"2");
}

} // namespace
} // namespace tessara::columnedit
