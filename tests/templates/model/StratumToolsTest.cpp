#include "templates/model/StratumTools.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"
#include "templates/model/StaticTemplate.h"

namespace tessara::templates {
namespace {

using namespace tessara::test;

Ref<ITableInfoX> Columns(const QStringList& names) {
    const Ref templates = CreateTemplates();
    const Ref table = templates->Add()->TableInfo();
    for (const QString& name : names)
        table->Add()->SetName(name);
    return table;
}

Ref<IZorStratum> Stratum(int rows, int columns) {
    const Ref sheet = CreateObject<IZorSheet>(CLSID_ZorSheet, u"нет листа"_s);
    const Ref stratum = sheet->Add(u"StubStratum"_s);
    stratum->Resize(rows, columns);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            stratum->SetValue(j, i, u"%1/%2"_s.arg(j).arg(i));
    return stratum;
}

TEST(StratumTools, ValuesFollowTheirColumnsByNameAndSurplusColumnsGo) {
    const Ref oldColumns = Columns({u"А"_s, u"Б"_s, u"В"_s});
    const Ref old = Stratum(2, 3);
    const Ref fresh = Stratum(2, 3);
    RebuildStratumForColumns(old, fresh, Columns({u"В"_s, u"Новая"_s}), oldColumns);
    ASSERT_EQ(fresh->ColumnCount(), 2) << "no old value stays in a trailing column";
    EXPECT_EQ(fresh->ColumnName(0), u"В"_s);
    EXPECT_EQ(fresh->Value(1, 0).ToString(), u"1/2"_s);
    EXPECT_TRUE(fresh->Value(1, 1).IsNull()) << "a column new to the set starts empty";

    const Ref grown = Stratum(2, 1);
    RebuildStratumForColumns(old, grown, Columns({u"Б"_s, u"А"_s, u"Г"_s}), oldColumns);
    ASSERT_EQ(grown->ColumnCount(), 3);
    EXPECT_EQ(grown->Value(0, 0).ToString(), u"0/1"_s);
    EXPECT_EQ(grown->Value(0, 1).ToString(), u"0/0"_s);
    EXPECT_TRUE(grown->Value(0, 2).IsNull());
}

TEST(StratumTools, RowLevelIsWrittenAtOnceEvenWhenZero) {
    TStaticList list([](const Ref<IZorTemplate>& page) {
        return std::make_unique<TStaticTemplate>(page, TModelLevel::Basic);
    });
    auto* page = dynamic_cast<TStaticTemplate*>(list.Add());
    page->SetRowLevel(0);
    EXPECT_TRUE(page->Page()->Settings()->Exists(u"RowLevel"_s));
    page->SetRowLevel(3);
    EXPECT_EQ(page->Page()->Settings()->Value(u"RowLevel"_s).ToInt(), 3);
    EXPECT_EQ(page->RowLevel, 3);
}

} // namespace
} // namespace tessara::templates
