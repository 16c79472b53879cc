#include "platform/workbook/NumberFormat.h"
#include "platform/values/Errors.h"
#include "support/Sandbox.h"

namespace tessara::workbook {
namespace {

TEST(NumberFormatTest, RendersAsSpreadsheetsDo) {
    constexpr double Moment = 45356 + (15 * 3600 + 7 * 60 + 2.26) / 86400;
    const struct {
        QStringView mask;
        TCellValue value;
        QStringView expected;
    } cases[] = {
        {u"General", -1234.5, u"-1234,5"},
        {u"", 1.0 / 3, u"0,333333333"},
        {u"general", 123456789012.0, u"1,23457E+11"},
        {u"General\" шт.\"", 2.0, u"2 шт."},
        {u"#,##0.00", -1234567.895, u"-1\u00A0234\u00A0567,90"},
        {u"0.0", -0.01, u"0,0"},
        {u"0.#", 5.0, u"5,"},
        {u"0.0,,\" млн\"", 2500000.0, u"2,5 млн"},
        {u"0.0%", 0.125, u"12,5%"},
        {u"0.00E+00", 0.00123, u"1,23E-03"},
        {u"00\\.00\\.00", 3456.0, u"00.34.56"},
        {u"??0.0?_)", 1.5, u"  1,5  "},
        {u"* 0 [$р.-419]", 7.0, u"7 р."},
        {u"0;(0);\"нет\"", -3.0, u"(3)"},
        {u"0;(0);\"нет\"", 0.0, u"нет"},
        {u"0;;", -3.0, u""},
        {u"[>=100]\"много\";0", 100.0, u"много"},
        {u"[>=100]\"много\";0", -5.0, u"-5"},
        {u"# ?/?", -1.74, u"-1 3/4"},
        {u"?/10", 1.5, u"15/10"},
        {u"DD/MM/YYYY hh:mm", Moment, u"05.03.2024 15:07"},
        {u"[$-419]d mmmm yy\\ \"г.\";@", Moment, u"5 Март 24 г."},
        {u"h:mm:ss.0 AM/PM", Moment, u"3:07:02,3 PM"},
        {u"mm:ss", 59.7 / 86400, u"01:00"},
        {u"[h]:mm", 1.5, u"36:00"},
        {u"dd.mm.yyyy", 1e12, u"########"},
        {u"0.00", u"=текст"_s, u"=текст"},
        {u"0;0;0;\"<\"@\">\"", u"а"_s, u"<а>"},
        {u"@", 1.5, u"1,5"},
        {u"0.00", true, u"ИСТИНА"},
        {u"0.00", CellError::DivZero, u"#DIV/0!"},
    };
    for (const auto& [mask, value, expected] : cases)
        EXPECT_EQ(TNumberFormat(mask).Render(value), expected) << testing::PrintToString(mask);
    EXPECT_EQ(TNumberFormat(u"0;[Red]-0").ColorOf(-1.0), 0x0000FF);
    EXPECT_EQ(TNumberFormat(u"0;[Red]-0").ColorOf(1.0), AutoColor);
}

TEST(NumberFormatTest, RefusesBadMasks) {
    for (const QStringView mask :
         {u"0\"руб", u"[Red0", u"[Рыжий]0", u"0\\", u"0;0;0;@;0", u"dd 0#"})
        EXPECT_THROW(TNumberFormat{mask}, ESyntaxError) << testing::PrintToString(mask);
}

} // namespace
} // namespace tessara::workbook
