#include "columnedit/model/FormulaRefs.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

TEST(FormulaRefsTest, ColumnLetters) {
    const std::pair<int, QString> cases[] = {
        {1, u"A"_s},     {26, u"Z"_s},  {27, u"AA"_s},   {28, u"AB"_s}, {702, u"ZZ"_s},
        {703, u"AAA"_s}, {0, u"?0?"_s}, {-3, u"?-3?"_s}, {4096, u""_s}, {4097, u"A"_s}};
    for (const auto& [number, letters] : cases) {
        EXPECT_EQ(ColumnToLetters(number), letters) << number;
        int back = 0;
        if (!letters.isEmpty() && number > 0 && number < 4096) {
            ASSERT_TRUE(LettersToColumn(letters, back));
            EXPECT_EQ(back, number);
        }
    }
    int number = 0;
    EXPECT_FALSE(LettersToColumn(u"", number));
    EXPECT_FALSE(LettersToColumn(u"Ab", number));
}

TEST(FormulaRefsTest, ParsesReferences) {
    TCellRef ref;
    ASSERT_TRUE(ParseCellRef(u"$AB$12", ref));
    EXPECT_EQ(ref.column, 28 | CellRefFlag::FixedColumn | CellRefFlag::FixedRow);
    EXPECT_EQ(ref.row, 12);
    ASSERT_TRUE(ParseCellRef(u"B5", ref));
    EXPECT_EQ(ref.column, 2);
    for (const QStringView bad : {u"A", u"12", u"ab1", u"A1x", u"$12", u"A$", u"1A"})
        EXPECT_FALSE(ParseCellRef(bad, ref)) << bad.toString().toStdString();
}

TEST(FormulaRefsTest, SplitsAndExplainsFormulas) {
    const std::vector<TFormulaItem> items = SplitFormula(u"=B5+SUM($C$4:D6)*2");
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].text, u"=");
    EXPECT_EQ(items[1].text, u"B5");
    EXPECT_EQ(items[1].Column(), 2);
    EXPECT_EQ(items[1].Row(), 5);
    EXPECT_EQ(items[2].text, u"+SUM(");
    EXPECT_FALSE(items[2].IsRef());
    EXPECT_EQ(items[3].Column(), 3);
    EXPECT_EQ(items[4].text, u":");
    EXPECT_EQ(items[5].text, u"D6");
    EXPECT_EQ(items[6].text, u")*2");
    // the rest after the last reference
    EXPECT_EQ(SplitFormula(u"A1*2").back().text, u"*2");
    EXPECT_EQ(SplitFormula(u"=SUM(B5)", true).size(), 5u);

    const QStringList columns{u"Цена"_s, u"Кол"_s, u"Сумма"_s};
    // B is the first listed column when the table starts at B; Z lies outside and is dropped.
    EXPECT_EQ(FormulaToText(2, 5, u"=B5*C4+Z5", columns), u"={Цена}*{Кол(-1)}+");
    EXPECT_EQ(FormulaToText(2, 5, u"D7", columns), u"{Сумма(2)}");

    const TDecipherResult explained =
        DecipherFormula(2, 5, u"=B5*C4", columns, {u"за штуку"_s, u"штук"_s, {}});
    ASSERT_EQ(explained.rows.size(), 4u);
    // The reference stands once, as written.
    EXPECT_EQ(explained.rows[1].section, u"B5");
    EXPECT_EQ(explained.rows[1].note, u"за штуку");
    EXPECT_EQ(explained.rows[3].name, u"Кол(-1)");
    EXPECT_EQ(explained.status, u"={Цена}*{Кол(-1)}");
}

} // namespace
} // namespace tessara::columnedit
