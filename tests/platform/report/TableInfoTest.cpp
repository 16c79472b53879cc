#include "SampleTemplate.h"

#include <random>

namespace tessara::report {
namespace {

TEST(TableInfo, LookupsAgreeWithAPlainSearchThroughRandomEdits) {
    std::mt19937 random(1);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const QStringList names{u""_s, u"а"_s, u"А"_s, u"ё"_s, u"Ё"_s, u"b"_s, u"в"_s};
    const auto anyName = [&] { return names[below(names.size())]; };
    const Ref table = NewTableInfo();
    const auto anyIndex = [&] { return below(table->Count()); };
    const auto search = [&](auto key, const QString& name) {
        for (int i = 0; i < table->Count() && !name.isEmpty(); ++i) {
            if (SameText(std::invoke(key, *table->Item(i)), name))
                return i;
        }
        return -1;
    };
    const std::function<void()> edits[] = {
        [&] { AddColumn(table, anyName(), anyName()); },
        [&] { table->Item(anyIndex())->SetName(anyName()); },
        [&] { table->Item(anyIndex())->SetReference(anyName()); },
        [&] { table->Item(anyIndex())->Assign(table->Item(anyIndex())); },
        [&] { table->Exchange(anyIndex(), anyIndex()); },
        [&] { below(20) == 0 ? table->Assign(table) : void(); },
        [&] {
            const int index = anyIndex();
            const Ref deleted = table->Item(index);
            table->Delete(index);
            deleted->SetName(anyName());
        },
    };
    for (int step = 0; step < 3000; ++step) {
        edits[table->Count() == 0 ? 0 : below(std::size(edits))]();
        const QString name = anyName();
        ASSERT_EQ(table->IndexOf(name), search(&IColumnInfoX::Name, name));
        ASSERT_EQ(table->IndexOfField(name), search(&IColumnInfoX::FieldName, name));
        ASSERT_EQ(table->IndexOfReference(name), search(&IColumnInfoX::Reference, name));
    }
}

TEST(TableInfo, CopyingReplacesEverythingAndSharesNothing) {
    const Ref source = SampleTemplate()->Item(0)->TableInfo();
    const QString before = XmlOf(source);
    const Ref target = NewTableInfo();
    target->SetProperty(u"Лишнее"_s, 1);
    AddColumn(target, u"Лишняя"_s);

    target->Assign(source);
    EXPECT_EQ(XmlOf(target), before);
    target->Item(0)->SetProperty(u"Лишнее"_s, 1);
    source->Clone()->Item(0)->SetName(u"Другая"_s);
    EXPECT_EQ(XmlOf(source), before);
    target->Item(0)->Assign(source->Item(0));
    EXPECT_EQ(XmlOf(target), before);
}

TEST(TableInfo, ActiveDependsOnTheKindAlone) {
    const Ref column = NewTableInfo()->Add();
    column->SetHidden(true);
    for (int kind = ColumnKind::Formula; kind <= ColumnKind::Script; ++kind) {
        column->SetKind(kind);
        EXPECT_EQ(column->Active(), kind >= 1 && kind <= 6) << kind;
    }
}

TEST(TableInfo, OverridesHoldOnlyWhatDiffersFromTheBase) {
    const Ref base = NewTableInfo();
    AddColumn(base, u"Нетронутая"_s);
    const Ref original = AddColumn(base, u"Сумма"_s, u"SUM"_s, u"скрипт"_s);
    original->Properties()->SetText(u"_TableName=T\r\n_Class=1\r\n_ForeignKey=K"_s);
    const Ref changed = NewTableInfo();
    const Ref column = changed->Add();
    column->Assign(original);
    column->SetScript({});
    column->SetProperty(u"_Class"_s, 2);
    column->Properties()->Remove(u"_ForeignKey"_s);
    AddColumn(changed, u"Новая"_s, u"NEW"_s);

    const TXmlDocument document("LinkedFields");
    changed->SaveOverrides(document.Root(), base);
    EXPECT_THAT(document.ToText(), Not(AnyOf(HasText(u"SUM"), HasText(u"_TableName"))));
    const Ref loaded = NewTableInfo();
    loaded->LoadOverrides(document.Root(), base);
    EXPECT_EQ(XmlOf(loaded), XmlOf(changed));
}

TEST(TableInfo, ReferencesComeFromScriptsButStayForFormulas) {
    const Ref table = NewTableInfo();
    const Ref debit = AddColumn(table, u"Дебет"_s, u"DT"_s);
    const Ref credit = AddColumn(table, u"Кредит"_s, u"KT"_s);
    const Ref balance =
        AddColumn(table, u"Сальдо"_s, {}, u"dt.КакЦелое + ДЕБЕТ + Х.Кредит + 'KT' // Кредит"_s);
    const Ref formula = AddColumn(table, u"Итог"_s, {}, u"Кредит"_s);
    formula->SetKind(ColumnKind::Formula);
    formula->SetProperty(u"_References"_s, u"сальдо,Дебет");
    credit->SetProperty(u"_InReferences"_s, u"Прежняя");

    table->ComputeReferences();

    EXPECT_EQ(balance->Property(u"_References"_s), Variant(u"Дебет"));
    EXPECT_EQ(formula->Property(u"_References"_s), Variant(u"сальдо,Дебет"));
    EXPECT_EQ(debit->Property(u"_InReferences"_s), Variant(u"Сальдо,Итог"));
    EXPECT_EQ(balance->Property(u"_InReferences"_s), Variant(u"Итог"));
    EXPECT_EQ(credit->Property(u"_InReferences"_s), Variant(u""));
}

QString RequiredOutput(const Ref<ITableInfoX>& table, const QString& asked = {}) {
    const Ref list = NewVariables();
    list->SetText(asked);
    table->RequiredOutput(list);
    return list->Text().trimmed();
}

TEST(TableInfo, RequiredOutputFollowsTheUseOfAutomaticColumns) {
    const Ref table = NewTableInfo();
    AddColumn(table, u"Нужная"_s)->SetRequired(33);
    AddColumn(table, u"Помощник"_s, u"HELP"_s, u"HELP"_s)->SetRequired(35);
    AddColumn(table, u"Ручная"_s)->SetRequired(34);
    AddColumn(table, u"Расчет"_s, {}, u"Нужная + help"_s);
    const QString before = XmlOf(table);

    EXPECT_EQ(RequiredOutput(table), u"Нужная=35");
    EXPECT_EQ(XmlOf(table), before);
    table->Item(0)->SetRequired(35);
    EXPECT_EQ(RequiredOutput(table), u"");
    table->Delete(3);
    EXPECT_EQ(RequiredOutput(table), u"Нужная=33\r\nПомощник=33");
    EXPECT_EQ(RequiredOutput(table, u"помощник\r\nРучная"_s), u"Помощник=33");
}

TEST(TableInfo, UseInAnotherScriptOrAFilterKeepsTheOutput) {
    const std::function<void(ITableInfoX&)> uses[] = {
        [](auto& table) { table.SetFilter(u"[help] > 0"_s); },
        [](auto& table) { table.SetPreFilter(u"HELP<>0"_s); },
        [](auto& table) { table.SetProperty(u"DeleteFilter"_s, u"Помощник"); },
        [](auto& table) { table.SetResultScript(u"Помощник.КакЦелое"_s); },
        [](auto& table) { table.Add()->SetChangeScript(u"help"_s); },
        [](auto& table) { table.Add()->SetProperty(u"_DropDownScript"_s, u"help"); },
        [](auto& table) { table.Add()->SetScript(u"ПолучитьЧисло('1', 'Помощник')"_s); },
    };
    for (const auto& use : uses) {
        const Ref table = NewTableInfo();
        AddColumn(table, u"Помощник"_s, u"HELP"_s)->SetRequired(35);
        use(*table);
        EXPECT_EQ(RequiredOutput(table), u"") << &use - uses;
    }
}

} // namespace
} // namespace tessara::report
