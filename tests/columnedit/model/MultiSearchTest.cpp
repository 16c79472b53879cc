#include "columnedit/model/MultiSearch.h"
#include "platform/data/StaticSet.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

class MultiSearchTest : public testing::Test {
protected:
    MultiSearchTest() {
        set.AddField<TStringField>(u"Name"_s, 50);
        set.AddField<TIntegerField>(u"Size"_s);
        set.Open();
        for (const auto& [name, size] :
             {std::pair{u"Сумма"_s, 1}, {u"Итог"_s, 2}, {u"СУММА налога"_s, 3}, {u"Пусто"_s, 4}})
            set.AppendRecord({name, size});
        set.First();
    }
    int Size() const { return set.FieldByName(u"Size"_s).AsInteger(); }

    TStaticSet set;
};

TEST_F(MultiSearchTest, FindsTheNextMatchEachTime) {
    TMultiSearch search;
    search.SetTable(&set);
    search.SetConditions(Variant::Array({Variant::Array({u"Name"_s, u"сумма"_s, 1})}));
    ASSERT_TRUE(search.Find(false));
    EXPECT_EQ(Size(), 3);
    EXPECT_FALSE(search.Find(false));
    ASSERT_TRUE(search.Find(true));
    EXPECT_EQ(Size(), 1);
    search.SetConditions(Variant::Array({Variant::Array({u"Name"_s, u"сумма"_s, 4 | 1})}));
    EXPECT_FALSE(search.Find(true));
}

TEST_F(MultiSearchTest, OperationsListsAndFuzzy) {
    TMultiItem item(&set);
    item.SetCondition(Variant::Array({u"Size"_s, 2, 0, 3}));
    EXPECT_TRUE(item.Matches(3));
    EXPECT_FALSE(item.Matches(2));
    item.SetCondition(Variant::Array({u"Size"_s, Variant::Array({1, 4}), 0, 5}));
    EXPECT_FALSE(item.Matches(4));
    EXPECT_TRUE(item.Matches(2));
    item.SetCondition(Variant::Array({u"Size"_s, 1, 0, 9}));
    EXPECT_THROW(item.Matches(1), Exception);
    // 12 percent of a five-letter text allows one edit
    item.SetCondition(Variant::Array({u"Name"_s, u"Сумма"_s, 0x10}));
    EXPECT_TRUE(item.Matches(u"Итог сумам"_s));
    EXPECT_FALSE(item.Matches(u"Итог смаа"_s));
    EXPECT_EQ(NormalizeForFuzzy(u"ёлка,  Йод!"_s), u"ЕЛКА ИОД ");
    EXPECT_THROW(TMultiItem(nullptr).SetCondition(Variant()), Exception);
}

TEST_F(MultiSearchTest, UniqueValuesIgnoreCaseAndTheCurrentRecord) {
    TField& name = set.FieldByName(u"Name"_s);
    set.First();
    set.Edit();
    EXPECT_TRUE(IsUniqueValue({&name}));
    name.SetValue(u"итог"_s);
    EXPECT_FALSE(IsUniqueValue({&name}));
    set.Cancel();
    // While inserting, the record the cursor was on counts too.
    set.Insert();
    name.SetValue(u"сумма"_s);
    EXPECT_FALSE(IsUniqueValue({&name}));
    set.Cancel();
}

} // namespace
} // namespace tessara::columnedit
