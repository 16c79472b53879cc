#include "framework/model/AutoCommentField.h"

#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class AutoCommentFieldTest : public testing::Test {
protected:
    AutoCommentFieldTest() {
        FillPeople(set);
        comment = &set.AddField<TAutoCommentField>(u"Comment"_s, 100);
        set.Last();
        set.Edit();
    }

    TStaticSet set;
    TAutoCommentField* comment;
};

TEST_F(AutoCommentFieldTest, ComposesTheTokensOfTheFormat) {
    comment->OnRequestFullValue = [](TField&, QString& text) { text += u" полностью"; };
    const std::pair<QString, QString> cases[] = {
        {u"'Итого для ' <Name>"_s, u"Итого для Егор"_s},
        {u"  usertext x"_s, u"ввод"_s},
        {u"<Нет поля> UserText ' ' [Name] [Age]"_s, u"ввод Егор полностью"_s},
    };
    for (const auto& [format, expected] : cases) {
        comment->Clear();
        comment->Formats.SetLines({format});
        comment->SetText(u"ввод"_s);
        EXPECT_EQ(comment->AsString(), expected);
    }
    comment->SetText(u"правка"_s);
    EXPECT_EQ(comment->AsString(), u"правка");
}

TEST_F(AutoCommentFieldTest, CurFormatStaysWithinTheFormats) {
    EXPECT_EQ(comment->CurFormat(), -1);
    comment->Formats.SetLines({u"'a'"_s, u"'b'"_s});
    EXPECT_EQ(comment->CurFormat(), 1);
    comment->SetCurFormat(0);
    comment->SetCurFormat(5);
    EXPECT_EQ(comment->CurFormat(), 0);
    comment->FormatEnabled = false;
    comment->SetText(u"ввод"_s);
    EXPECT_EQ(comment->AsString(), u"ввод");
}

} // namespace
} // namespace tessara::test
