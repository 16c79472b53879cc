#include "platform/values/Expression.h"

#include "platform/values/Errors.h"
#include "support/Sandbox.h"

#include <QHash>

namespace tessara {
namespace {

std::optional<QString> Lookup(const QString& name) {
    static const QHash<QString, QString> values = {
        {u"Doc.Total"_s, u"10,5"_s},     {u"PARENT.CELLS[A[0]+1]"_s, u"3"_s},
        {u"SUM!Table!1\\0"_s, u"1E3"_s}, {u"Имя"_s, u"Иванов"_s},
        {u"Пусто"_s, QString()},
    };
    return values.contains(name) ? std::optional(values[name]) : std::nullopt;
}

TEST(ExpressionTest, EvaluatesFormulas) {
    const std::pair<QStringView, QStringView> cases[] = {
        {u"2+3*4", u"14"},
        {u"(2+3)*-4", u"-20"},
        {u"2--3", u"5"},
        {u"10-2-3", u"5"},
        {u"12/2/3", u"2"},
        {u"1,5+2.25+.25", u"4"},
        {u"1E-2*1,5e+3", u"15"},
        {u"-0", u"0"},
        {u"0,1+0,2=0,3", u"1"},
        {u"1<2 AND 2>=3 or not 1<>1", u"1"},
        {u"not 1=2 and false", u"0"},
        {u"True+(6 and 3)+(4 or 1)", u"8"},
        {u"'Д''Арк '+\"и \"+Имя", u"Д'Арк и Иванов"},
        {u"Имя='ИВАНОВ'", u"1"},
        {u"'10'>9", u"1"},
        {u"Doc.Total*2+PARENT.CELLS[A[0]+1]-SUM!Table!1\\0", u"-976"},
        {u"Пусто+Пусто+Неизвестно", u"0"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(FormulaToStr(formula, Lookup), expected) << testing::PrintToString(formula);
}

TEST(ExpressionTest, PassesPlainTextThrough) {
    for (const QStringView text :
         {u"", u" ", u"Петров", u"ул. Мира, 5", u"05.03.2024", u"12%", u"1+", u"(а", u"Д'Арк"})
        EXPECT_EQ(ExpressionToStrEx(text.toString(), Lookup), text);
    EXPECT_EQ(ExpressionToStrEx(u"Doc.Total"_s, Lookup), u"10,5");
    EXPECT_EQ(ExpressionToStrEx(u"1+1"_s, Lookup), u"2");
}

TEST(ExpressionTest, FiltersTypedOperands) {
    const QHash<QString, TValRec> record = {{u"Cls"_s, TValRec(1250)},
                                            {u"ImageIndex"_s, TValRec(6)},
                                            {u"Code"_s, TValRec(u"007"_s)},
                                            {u"Note"_s, TValRec()}};
    const std::pair<QStringView, bool> cases[] = {
        {u"(Cls>= 1200) and (Cls<= 1299)", true},
        {u"(ImageIndex and 4) = 4", true},
        {u"(ImageIndex and 1) = 1", false},
        {u"Code=7", true},
        {u"Code='7'", false},
        {u"Note is null and Cls is not null", true},
        {u"Note=null", true},
        {u"Note=0 or Note<1 or Note+1>0", false},
        {u"Note<>0", true},
    };
    for (const auto& [text, expected] : cases) {
        const TExpression filter(text);
        EXPECT_EQ(
            filter.Evaluate([&](int index) { return record[filter.Names()[index]]; }).IsTrue(),
            expected)
            << testing::PrintToString(text);
    }
}

TEST(ExpressionTest, ListsNamesEvenOfMalformedText) {
    const QStringList names = {u"Сумма"_s, u"b"_s};
    EXPECT_EQ(TExpression(u"Сумма>0 and b<>'c' or СУММА is null").Names(), names);
    EXPECT_EQ(ExpressionNames(u"((Сумма # b and B 'c"), names);
}

TEST(ExpressionTest, SyntaxErrorsSayWhere) {
    const std::pair<QStringView, qsizetype> cases[] = {
        {u"1+", 2},    {u"(1+2", 4},  {u"1)", 1},     {u"1 2", 2},  {u"1+'a", 2},
        {u"1+A[1", 2}, {u"1 # 2", 2}, {u"a is 1", 5}, {u"1e999", 0}};
    for (const auto& [text, position] : cases) {
        try {
            TExpression{text};
            ADD_FAILURE() << testing::PrintToString(text);
        } catch (const ESyntaxError& error) {
            EXPECT_EQ(error.Position(), position) << testing::PrintToString(text);
        }
    }
}

TEST(ExpressionTest, ReportsWhatHasNoValue) {
    for (const QStringView text : {u"1/0", u"1/Пусто", u"1e308*10", u"Имя*2", u"1e30 and 1"})
        EXPECT_THROW(ExpressionToStrEx(text.toString(), Lookup), EEvaluationError)
            << testing::PrintToString(text);
}

TEST(ExpressionTest, DeepNestingIsAnErrorButLongChainsAreFine) {
    constexpr int Count = 100'000;
    EXPECT_THROW(TExpression(QString(QString(Count, u'(') + u'1' + QString(Count, u')'))),
                 ESyntaxError);
    EXPECT_THROW(TExpression(QString(QString(Count, u'-') + u'1')), ESyntaxError);
    EXPECT_THROW(TExpression(QString(u"A["_s.repeated(Count) + QString(Count, u']'))),
                 ESyntaxError);
    EXPECT_EQ(FormulaToStr(QString(u"1+"_s.repeated(Count) + u'0'), Lookup), u"100000");
}

} // namespace
} // namespace tessara
