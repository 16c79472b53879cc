#include "columnedit/model/ColumnChecker.h"
#include "columnedit/model/ColumnRecords.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

/// A column set and its records, written side by side as a user's page would be.
class ColumnCheckerTest : public testing::Test {
protected:
    ColumnCheckerTest() { set.Open(); }

    struct Col {
        QString name, field;
        int group = ColumnGroup::None;
        int calc = ColumnCalc::Field;
        int kind = ColumnKind::Standard;
        QString script = {};
    };
    Ref<IColumnInfoX> Add(const Col& c) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(c.name);
        column->SetFieldName(c.field);
        column->SetGroup(c.group);
        column->SetCalcKind(c.calc);
        column->SetKind(c.kind);
        column->SetScript(c.script);
        set.Append();
        f.ID.SetValue(table->Count());
        f.Name.SetValue(c.name);
        f.FieldName.SetValue(c.field);
        f.Group.SetValue(c.group);
        f.Calc.SetValue(c.calc == ColumnCalc::BeforeGroup ? CalcItem::BeforeGroup
                                                          : CalcItem::Standard);
        f.ColumnType.SetValue(c.kind == ColumnKind::Script ? ColType::Script : ColType::Field);
        f.Type.SetValue(FieldType::Standard);
        f.Script.SetValue(c.script);
        set.Post();
        return column;
    }
    bool Check(TxCheckCols mode = CheckF1Template) {
        return checker.Check(table, fields, mapper, mode, set);
    }
    int Flags(const QString& name) {
        EXPECT_TRUE(set.Locate(u"Name"_s, name));
        return f.EnumErrorNotify.AsInteger();
    }

    TStaticSet set;
    TColumnRecords f{set};
    Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    Ref<ITableInfoX> fields;
    Ref<IDereferenceMapper> mapper;
    TColumnChecker checker;
};

TEST_F(ColumnCheckerTest, GroupingMarksWhatDoesNotGroup) {
    Add({u"Код"_s, u"KOD"_s, ColumnGroup::Key});
    Add({u"Сумма"_s, u"SUMMA"_s, ColumnGroup::Sum});
    Add({u"Имя"_s, u"NAME"_s});
    // calculated after grouping: needs no grouping of its own
    Add({u"Доля"_s, u"DOLYA"_s, ColumnGroup::None, ColumnCalc::Standard});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Flags(u"Код"_s), ernxOKGroup);
    EXPECT_EQ(Flags(u"Сумма"_s), ernxOKGroup);
    EXPECT_EQ(Flags(u"Имя"_s), ernxNotFullGroup);
    EXPECT_EQ(Flags(u"Доля"_s), ernxOK);

    // In a control template a field that a filter names needs no grouping either.
    table->SetProperty(u"Filter"_s, u"NAME > 0"_s);
    EXPECT_TRUE(Check(CheckControlTemplate));
    EXPECT_EQ(Flags(u"Имя"_s), ernxOK);
}

TEST_F(ColumnCheckerTest, NoGroupingNoGroupMarks) {
    const Ref<IColumnInfoX> key = Add({u"Код"_s, u"KOD"_s, ColumnGroup::Key, ColumnCalc::Standard});
    // hidden for calculation: it does not count, so nothing groups
    key->SetRequired(ColumnRequired::Hidden | ColumnRequired::CalcField);
    Add({u"Имя"_s, u"NAME"_s});
    EXPECT_TRUE(Check());
    EXPECT_EQ(Flags(u"Код"_s), ernxOK);
    EXPECT_EQ(Flags(u"Имя"_s), ernxOK);
}

TEST_F(ColumnCheckerTest, AggregatesOfOneField) {
    Add({u"А"_s, u"F"_s, ColumnGroup::Key});
    Add({u"Б"_s, u"F"_s, ColumnGroup::Generalization});
    Add({u"В"_s, u"F"_s, ColumnGroup::Sum});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Flags(u"Б"_s), ernxOKGroup);
    EXPECT_EQ(Flags(u"В"_s), ernxAggrFunc);
}

TEST_F(ColumnCheckerTest, FieldsNamesAndTemplate) {
    fields = CreateObject<ITableInfoX>(CLSID_TableInfo);
    fields->Add()->SetFieldName(u"KNOWN"_s);
    Add({u"Есть"_s, u"known"_s});
    Add({u"Нет"_s, u"OTHER"_s});
    Add({u"Пусто"_s, u""_s});
    // a script column has no field and is not asked for one
    Add({u"Скрипт"_s, u""_s, ColumnGroup::None, ColumnCalc::Field, ColumnKind::Script});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Flags(u"Есть"_s), ernxOK);
    EXPECT_EQ(Flags(u"Нет"_s), ernxNoneInClm);
    EXPECT_EQ(Flags(u"Пусто"_s), ernxNoneInClm | ernxFieldNoname);
    EXPECT_EQ(Flags(u"Скрипт"_s), ernxOK);
}

TEST_F(ColumnCheckerTest, ScriptsCompileAgainstTheColumns) {
    Add({u"Цена"_s, u"PRICE"_s});
    Add({u"Двойная"_s, u""_s, ColumnGroup::None, ColumnCalc::Field, ColumnKind::Script,
         u"начало Результат := Цена * 2 конец."_s});
    Add({u"Ошибка"_s, u""_s, ColumnGroup::None, ColumnCalc::Field, ColumnKind::Script,
         u"начало Результат := Цеан * 2 конец."_s});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Flags(u"Двойная"_s), ernxOK);
    EXPECT_TRUE(f.ErrorText.AsString().isEmpty());
    EXPECT_EQ(Flags(u"Ошибка"_s), ernxUlxCompile);
    EXPECT_TRUE(f.ErrorText.AsString().startsWith(u"Ulx="));
    EXPECT_TRUE(f.ErrorText.AsString().contains(u"Цеан"));

    // Mended, the mark and its message go.
    set.Edit();
    f.Script.SetValue(u"начало Результат := Цена * 3 конец."_s);
    set.Post();
    EXPECT_TRUE(Check());
    EXPECT_EQ(Flags(u"Ошибка"_s), ernxOK);
    EXPECT_TRUE(f.ErrorText.AsString().isEmpty());
}

TEST_F(ColumnCheckerTest, SumGroupsOfAControlTemplate) {
    const auto sum = [&](const QString& name, int group, int total) {
        const Ref<IColumnInfoX> column = Add({name, name.toUpper(), ColumnGroup::Sum});
        column->SetOffset(group);
        column->SetTotalLink(total);
    };
    sum(u"a1"_s, 1, 1);
    sum(u"a2"_s, 1, 2);
    sum(u"a3"_s, 1, 3);
    sum(u"b1"_s, 2, 1);
    sum(u"b2"_s, 2, 2);
    sum(u"b3"_s, 2, 3);
    sum(u"b4"_s, 2, 3);
    EXPECT_FALSE(Check(CheckControlTemplate));
    EXPECT_EQ(Flags(u"a1"_s) & ernxSumGroup, 0);
    for (const QString& name : {u"b1"_s, u"b2"_s, u"b4"_s})
        EXPECT_EQ(Flags(name) & ernxSumGroup, ernxSumGroup);
}

TEST_F(ColumnCheckerTest, DuplicateAliasesOfOneDataSet) {
    table->SetProperty(u"_TableName"_s, u"DOC"_s);
    Add({u"А"_s, u"A"_s})->SetInterfaceFieldName(u"ALIAS"_s);
    Add({u"Б"_s, u"B"_s})->SetInterfaceFieldName(u"alias"_s);
    const Ref<IColumnInfoX> other = Add({u"В"_s, u"C"_s});
    other->SetInterfaceFieldName(u"ALIAS"_s);
    other->SetProperty(u"_DSDataSet"_s, 2);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Flags(u"А"_s), ernxDuplicateAlias);
    EXPECT_EQ(Flags(u"Б"_s), ernxDuplicateAlias);
    EXPECT_EQ(Flags(u"В"_s), ernxOK);
}

TEST(ColumnCheckTextTest, RowTextsAndHtml) {
    EXPECT_EQ(RowErrorText(ernxNoneInClm | ernxUlxCompile | ernxOKGroup, u"Ulx=Ошибка <x>"_s),
              u"Поле отсутствует в clm-шаблоне;Ошибка компиляции скрипта\r\nОшибка <x>");
    EXPECT_EQ(RowErrorText(ernxNoneInClm | ernxUlxCompile, {}, ernxNoneInClm),
              u"Поле отсутствует в clm-шаблоне");
    EXPECT_EQ(RowErrorText(ernxOKGroup | ernxSecondaryGroup, {}), u"");
    EXPECT_EQ(EscapeHtml(u"a<b>&c"_s), u"a&lt;b&gt;&amp;c");
    EXPECT_TRUE(IsKeyLikeGroup(ColumnGroup::Generalization));
    EXPECT_FALSE(IsKeyLikeGroup(ColumnGroup::Sum));
    EXPECT_TRUE(IsNoGrouping(0));
    EXPECT_TRUE(IsNoGrouping(8));
}

} // namespace
} // namespace tessara::columnedit
