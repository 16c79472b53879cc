#include "platform/ui/MaskEdit.h"

#include "support/Sandbox.h"

#include <QTest>

namespace tessara::test {
namespace {

TEST(MaskEditTest, TypingSkipsLiteralsAndRefusesOtherCharacters) {
    TMaskEdit edit;
    edit.SetEditMask(u"00.00.00"_s);
    EXPECT_EQ(edit.Text(), u"");
    edit.Validate();

    QTest::keyClicks(&edit, u"12x3"_s);
    EXPECT_EQ(edit.displayText(), u"12.3_.__");
    EXPECT_EQ(edit.Text(), u"12.3 .  ");
    EXPECT_THAT(ErrorOf([&] { edit.Validate(); }), HasText(u"позиция 5"));

    QTest::keyClicks(&edit, u"4.567"_s);
    edit.Validate();
    EXPECT_EQ(edit.Text(), u"12.34.56");
}

TEST(MaskEditTest, KeepsGapsAndLetterCase) {
    TMaskEdit edit;
    edit.SetEditMask(u">LL-999;0;*"_s);
    edit.SetText(u"аб 2"_s);
    EXPECT_EQ(edit.displayText(), u"АБ-*2*");
    EXPECT_EQ(edit.Text(), u"АБ 2");

    edit.SetEditMask({});
    edit.SetText(u"любой длинный текст"_s);
    EXPECT_EQ(edit.Text(), u"любой длинный текст");
}

} // namespace
} // namespace tessara::test
