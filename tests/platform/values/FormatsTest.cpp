#include "platform/core/Convert.h"
#include "platform/values/DateFormat.h"
#include "platform/values/EditMask.h"
#include "platform/values/Errors.h"
#include "platform/values/FloatFormat.h"
#include "platform/values/Format.h"
#include "support/Sandbox.h"

#include <cmath>

namespace tessara {
namespace {

template <typename Action>
qsizetype ErrorPosition(Action action) {
    try {
        action();
    } catch (const ESyntaxError& error) {
        return error.Position();
    }
    return -1;
}

TEST(FormatTest, FillsInSpecifiers) {
    EXPECT_EQ(Format(u"%s: %d %%", u"Итого"_s, 5), u"Итого: 5 %");
    EXPECT_EQ(Format(u"%.3d|%.2d|%4d|%-3s|", 7, -5, 12, u"мс"), u"007|-05|  12|мс |");
    EXPECT_EQ(Format(u"%f x %6.0f %f", 1.005, 12.5, 3), u"1,01 x     13 3,00");
    EXPECT_EQ(Format(u"%x %.4x %x", 255, 10, qint32(0x80004005)), u"FF 000A 80004005");
    EXPECT_EQ(Format(u"%0:s=%0:s,%s", u"a", u"%d"), u"a=a,%d");
    EXPECT_EQ(Format(u"(%p)", static_cast<const void*>(nullptr)), u"(00000000)");
}

TEST(FormatTest, RefusesWhatItCannotFillIn) {
    EXPECT_EQ(ErrorPosition([] { Format(u"%d и %d", 1); }), 5);
    EXPECT_EQ(ErrorPosition([] { Format(u"a%d", u"текст"); }), 1);
    EXPECT_EQ(ErrorPosition([] { Format(u"ab%", 1); }), 2);
}

TEST(FormatFloatTest, FollowsTheMask) {
    const struct {
        QStringView mask;
        double value;
        QStringView expected;
    } cases[] = {
        {u"0,.00", 1234.5, u"1\u00A0234,50"},
        {u"0,.00", -999999.999, u"-1\u00A0000\u00A0000,00"},
        {u"0,.00", -0.001, u"0,00"},
        {u"#,###", 16777216, u"16\u00A0777\u00A0216"},
        {u"#,###", 0, u""},
        {u",0", 999.5, u"1\u00A0000"},
        {u"0.00", 1.005, u"1,01"},
        {u"0.00", 0.005, u"0,01"},
        {u"0.##", 5, u"5"},
        {u"#.0#", 0.5, u",5"},
        {u".00", 12.3, u"12,30"},
        {u"000000000000000.00", 12.3, u"000000000000012,30"},
        {u"00-00", 12345, u"123-45"},
        {u"0 \"руб.;0\"", 7, u"7 руб.;0"},
        {u"0.0;(0.0);'нет'", -2, u"(2,0)"},
        {u"0.0;(0.0);'нет'", 0.01, u"нет"},
        {u"0.0;;-", -2, u"-2,0"},
        {u";;нет", 2.25, u"2,25"},
        {u"0.00E+00", 99960, u"1,00E+05"},
        {u"0.0e-0", 0.00123, u"1,2e-3"},
        {u"0.0e-0", 1234, u"1,2e3"},
        {u"0", 1e20, u"100000000000000000000"},
        {u"", 0.1 + 0.2, u"0,3"},
    };
    for (const auto& [mask, value, expected] : cases)
        EXPECT_EQ(FormatFloat(mask, value), expected) << testing::PrintToString(mask);
}

TEST(FormatFloatTest, RoundsTheDecimalForm) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.015, 2), -1.02);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
    EXPECT_EQ(RoundHalfUp(1.005, 2), 1.01);
    EXPECT_EQ(RoundHalfUp(950, -2), 1000);
    EXPECT_EQ(RoundHalfUp(9, -2), 0);
}

TEST(FormatFloatTest, UnformatsEitherNotation) {
    EXPECT_EQ(UnFormatFloat(u"-1\u00A0234,50"), u"-1234,50");
    EXPECT_EQ(UnFormatFloat(u"1,234.5"), u"1234,5");
    EXPECT_EQ(UnFormatFloat(u"1,234,567"), u"1234567");
}

TEST(DateFormatTest, FollowsTheMask) {
    const double moment = StrToDateTime(u"5.3.2024 9:07:02");
    EXPECT_EQ(std::floor(moment), 45356);
    EXPECT_EQ(FormatDateTime(u"dd/mm/yy hh:mm:ss", moment), u"05.03.24 09:07:02");
    EXPECT_EQ(FormatDateTime(u"D MMMM YYYY \"г. dd\"", moment), u"5 Март 2024 г. dd");
    EXPECT_EQ(FormatDateTime(u"ddd, dddd, mmm, h n, m", moment), u"Вт, вторник, мар, 9 7, 3");
    EXPECT_EQ(FormatDateTime(u"", moment), u"05.03.2024 9:07:02");
    EXPECT_THROW(FormatDateTime(u"d", 1e300), EConvertError);
}

TEST(EditMaskTest, LaysValuesOut) {
    const struct {
        QStringView mask, value, expected;
    } cases[] = {
        {u"00.00.00", u"123456", u"12.34.56"},     {u"00.00.00", u"12.34.56", u"12.34.56"},
        {u"99.99.99", u"", u"  .  .  "},           {u"00/00/0000", u"1.2.2024", u"1 .2 .2024"},
        {u"!999999999;1;_", u"123", u"      123"}, {u"\\0(00)_0;0;*", u"012", u"0(01) 2"},
        {u"", u"как есть", u"как есть"},
    };
    for (const auto& [mask, value, expected] : cases)
        EXPECT_EQ(FormatMaskText(mask, value), expected) << testing::PrintToString(mask);
}

TEST(EditMaskTest, StoresLiteralsOnlyWhenAsked) {
    EXPECT_EQ(TEditMask(u"99-99").ToValue(u"1_-2_"), u"1 -2 ");
    EXPECT_EQ(TEditMask(u"99-99;0;*").ToValue(u"1*-2*"), u"1 2");
    EXPECT_EQ(TEditMask(u"99-99;0;*").ToDisplay(u"1 2"), u"1*-2*");
    EXPECT_EQ(TEditMask(u"00;1;0").ToValue(u"10"), u"10");
}

TEST(EditMaskTest, ChecksRequiredPositionsAndLetterCase) {
    const TEditMask mask(u">L<l<>a-09");
    EXPECT_EQ(mask.Accept(0, u'ж'), u'Ж');
    EXPECT_EQ(mask.Accept(1, u'Ж'), u'ж');
    EXPECT_EQ(mask.Accept(2, u'ж'), u'ж');
    EXPECT_TRUE(mask.Accept(4, u'ж').isNull());
    EXPECT_EQ(mask.FirstInvalid(u"Ж__-1_"), -1);
    EXPECT_EQ(mask.FirstInvalid(u"Ж__-_1"), 4);
    EXPECT_EQ(mask.FirstInvalid(u"Ж1_-1_"), 1);
}

TEST(ClassifierCodeTest, GoesBothWays) {
    const std::pair<qint64, QStringView> cases[] = {{123456, u"12.34.56"},
                                                    {3456, u"00.34.56"},
                                                    {0, u"00.00.00"},
                                                    {1234567, u"123.45.67"},
                                                    {-1, u"-00.00.01"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(FormatClassifierCode(u"99.99.99", code), text);
        EXPECT_EQ(ParseClassifierCode(u"99.99.99", text), code);
    }
    EXPECT_EQ(FormatClassifierCode(u"000", 2), u"002");
    EXPECT_EQ(ParseClassifierCode(u"99.99.99", u"12.  .  "), 120000);
    EXPECT_EQ(ParseClassifierCode(u"99.99.99", u"3456"), 3456);
    EXPECT_THROW(ParseClassifierCode(u"99.99.99", u"12.ab.00"), EConvertError);
}

TEST(MaskErrorTest, SaysWhere) {
    EXPECT_EQ(ErrorPosition([] { FormatFloat(u"0.0 \"руб", 1); }), 4);
    EXPECT_EQ(ErrorPosition([] { FormatFloat(u"0;0;0;0", 1); }), 5);
    EXPECT_EQ(ErrorPosition([] { FormatDateTime(u"dd 'г", 1); }), 3);
    EXPECT_EQ(ErrorPosition([] { FormatMaskText(u"00\\", u""); }), 2);
    EXPECT_EQ(ErrorPosition([] { FormatMaskText(u"00;1;__", u""); }), 6);
}

} // namespace
} // namespace tessara
