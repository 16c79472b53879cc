#include "reportadmin/model/Rules.h"

#include <gtest/gtest.h>

namespace tessara::reportadmin {
namespace {

TEST(Rules, EachUserIsReadOnceSortedWithTheRightOfTheFirstEntry) {
    const struct {
        QString text;
        std::vector<TUserRule> rules;
    } cases[] = {
        {u"Петров=1,Иванов=0,Петров=2"_s, {{u"Иванов"_s, 0}, {u"Петров"_s, 1}}},
        {u"петров=1,Петров=0"_s, {{u"петров"_s, 1}}},
        {u"Сидоров=админ,=1"_s, {{u"Сидоров"_s, 2}}},
        {u"\"Анна Петровна=1\""_s, {{u"Анна Петровна"_s, 1}}},
        {u""_s, {}},
    };
    for (const auto& [text, rules] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ParseRules(text), rules);
    }
    EXPECT_EQ(FormatRules({{u"Анна Петровна"_s, 1}, {u"Иванов"_s, 0}}),
              u"\"Анна Петровна=1\",Иванов=0");
    EXPECT_EQ(FormatRules({}), u"");
}

} // namespace
} // namespace tessara::reportadmin
