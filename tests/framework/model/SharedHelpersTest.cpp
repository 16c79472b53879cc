#include "framework/model/SharedHelpers.h"

#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

TEST(SharedHelpersTest, UniquenessSeesHiddenRecordsAndSkipsTheCurrentOne) {
    TStaticSet set;
    FillPeople(set);
    TField& name = set[u"Name"_s];
    TField& memo = set.AddField<TMemoField>(u"Memo"_s);
    Change(set, u"Memo"_s, u"текст");
    set.Edit();
    EXPECT_TRUE(IsRecordUnique({&name, &memo}));

    set.SetFilter(u"ID > 1"_s);
    set.SetFiltered(true);
    set.Append();
    name.SetAsString(u"ЯКОВ"_s);
    memo.SetAsString(u"ТЕКСТ"_s);
    set.OnDataScrolled = [] { ADD_FAILURE(); };
    EXPECT_FALSE(IsRecordUnique({&name}));
    EXPECT_TRUE(IsRecordUnique({&name, &memo}));
    EXPECT_TRUE(IsRecordUnique({}));
    EXPECT_EQ(set.State(), TDataSetState::Insert);
}

TEST(SharedHelpersTest, WrapTextBreaksAfterBlanksOutsideQuotes) {
    const std::pair<QString, QString> cases[] = {
        {u"один два три четыре"_s, u"один два \r\nтри четыре"_s},
        {u"оченьдлинноеслово и"_s, u"оченьдлинноеслово \r\nи"_s},
        {u"а \"не рвать это\" б"_s, u"а \r\n\"не рвать это\" \r\nб"_s},
        {u"д'Арк один два"_s, u"д'Арк \r\nодин два"_s},
        {u"один два\r\nтри пять"_s, u"один два\r\nтри пять"_s},
    };
    for (const auto& [line, wrapped] : cases)
        EXPECT_EQ(WrapText(line, 10), wrapped);
}

} // namespace
} // namespace tessara::test
