#include "columnedit/model/ToolFunctions.h"
#include "columnedit/model/ColumnProperties.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

TEST(ToolFunctionsTest, MaskTexts) {
    EXPECT_EQ(DigitMaskText(2, 6), u"XXDDDD");
    EXPECT_EQ(DigitMaskText(6, 6), u"XXXXXX");
    EXPECT_EQ(DigitMaskText(8, 6), u"XXXXXX");
    EXPECT_EQ(OffsetMaskText((1 << 2) | (1 << 4), 6), u"XX.XX.DD");
    const auto items = FillOffsetList((1 << 1) | (1 << 3), 4);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, u"XDDD");
    EXPECT_EQ(items[0].bit, 2);
    EXPECT_EQ(items[1].text, u"XXXD");
    EXPECT_EQ(items[1].bit, 8);
    EXPECT_FALSE(IsOffsetItemChecked(0xFF, 0b1010, 4, 2));
    int selected = 0;
    SetOffsetItemChecked(selected, 0b1010, 4, true, 1);
    EXPECT_EQ(selected, 8);
    SetOffsetItemChecked(selected, 0b1010, 4, true, 5);
    EXPECT_EQ(selected, 8);
}

TEST(ToolFunctionsTest, Identifiers) {
    for (const QString& good : {u"Сумма_1"_s, u"_x"_s, u"abc"_s})
        EXPECT_TRUE(IsValidIdentifier(good)) << good.toStdString();
    for (const QString& bad :
         {u"1abc"_s, u" abc"_s, u"abc "_s, u"a b"_s, u"a-b"_s, QString(), u"Ёлка"_s})
        EXPECT_FALSE(IsValidIdentifier(bad)) << bad.toStdString();
}

TEST(ToolFunctionsTest, SplitMaskOfTheInspector) {
    const TClsMask mask = ParseClsMask(u" 00.000 "_s);
    EXPECT_EQ(mask.digits, 5);
    EXPECT_EQ(mask.allowed, 9);
    EXPECT_EQ(ClsMaskText(5, 9), u"00.000");
    EXPECT_EQ(ClsMaskText(0, 1), u" ");
    EXPECT_EQ(GroupCodeMask(4, 100, true), u"DDXX");
    EXPECT_EQ(GroupCodeMask(4, 1, false), u"DDDX");
}

TEST(ToolFunctionsTest, DividerTexts) {
    struct {
        int div, skip;
        const char16_t* text;
    } const cases[] = {{1, 1, u"=Округлить(Сумма)"},
                       {1, 0, u""},
                       {0, 3, u"=Сумма/3"},
                       {100, 0, u"=Округлить(Сумма/100)"},
                       {100, 2, u"=Округлить(Сумма/100)/2"}};
    for (const auto& c : cases)
        EXPECT_EQ(DividerText(u"Сумма"_s, c.div, c.skip), QString::fromUtf16(c.text));
}

TEST(ToolFunctionsTest, MaskedLists) {
    const QStringList items = {u"a"_s, u"b"_s, u"c"_s};
    EXPECT_EQ(FillMaskedList(0, {1, 2}, items, true), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_TRUE(FillMaskedList(0, {1, 2, 4}, items, false).isEmpty());
    EXPECT_EQ(FillMaskedList(5, {1, 2, 4}, items, false), (QStringList{u"a"_s, u"c"_s}));
}

TEST(ToolFunctionsTest, EnabledPropertiesShareTabNames) {
    TEnabledProperties enabled;
    enabled.SetProperties({prCalc});
    EXPECT_TRUE(enabled.IsPropEnabled(prControlCalc));
    EXPECT_EQ(TabName(prControlAlgorithm), u"ControlAlrorthm");
    EXPECT_EQ(enabled.Tabs(), QStringList{u"Calc"_s});
    enabled.SetTabs({u"style"_s, u"Note"_s, u"Style"_s});
    EXPECT_EQ(enabled.Tabs().size(), 2);
    EXPECT_TRUE(enabled.IsPropEnabled(prStyle));
    EXPECT_FALSE(KindSettings(enmCLD));
    // The kinds that name a property twice keep it once.
    TEnabledProperties res;
    res.SetProperties(KindSettings(enmRES)->properties);
    EXPECT_EQ(res.Tabs().count(u"DBFieldName"_s), 1);
    EXPECT_EQ(KindSettings(enmKIT)->checkType, CheckKitTemplate);
}

} // namespace
} // namespace tessara::columnedit
