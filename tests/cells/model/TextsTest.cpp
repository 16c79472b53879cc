#include "DocumentTest.h"

#include "cells/model/AmountInWords.h"
#include "cells/model/Converters.h"
#include "cells/model/LooseText.h"
#include "platform/core/Convert.h"

namespace tessara::cells::test {
namespace {

TEST(AmountInWords, AgreesInGenderAndNumber) {
    const std::tuple<int, double, QStringView> cases[] = {
        {1, 1234.56, u"Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {0, 1000, u"Одна тысяча рублей"},
        {0, 111, u"Сто одиннадцать рублей"},
        {0, 2000000, u"Два миллиона рублей"},
        {1, 3012000042001.01,
         u"Три триллиона двенадцать миллиардов сорок две тысячи один рубль 01 копейка"},
        {2, 21, u"Двадцать один"},
        {3, 1, u"Одно"},
        {4, 2, u"Две"},
        {2, 0, u"Ноль"},
        {1, 5, u"Пять рублей"},
        {0x10001, 5, u"Пять рублей 00 копеек"},
        {1, -0.5, u"Минус ноль рублей 50 копеек"},
        {0, -0.5, u"Ноль рублей"},
        {1, 0.996, u"Один рубль"},
        {0, 1e15, u"Слишком большое число"},
        {7, 1, u"Не верный тип числа прописью 7"},
    };
    for (const auto& [kind, value, words] : cases)
        EXPECT_EQ(AmountInWords(kind, value), words);
}

TEST(LooseText, NumbersIgnoreWhatIsAroundThem) {
    EXPECT_EQ(StrToIntLoose(u"12-34", 0), 1234);
    EXPECT_EQ(StrToIntLoose(u"-5 руб.", 0), -5);
    EXPECT_EQ(StrToIntLoose(u"000000000012", 7), 7);
    EXPECT_EQ(StrToFloatLoose(u"1 234,5", 0), 1234.5);
    EXPECT_EQ(StrToFloatLoose(u"1.2.3", 0), 1.23);
    EXPECT_EQ(StrToFloatLoose(u"-2e-1 кг", 0), -0.2);
    EXPECT_EQ(StrToFloatLoose(u"1e999", 7), 7);
}

TEST(LooseText, DatesAreCompletedAndClamped) {
    EXPECT_EQ(DateToStr(StrToDateLoose(u"31/2/2023")), u"28.02.2023");
    EXPECT_EQ(DateToStr(StrToDateLoose(u"1.13.97")), u"01.12.2097");
    EXPECT_EQ(StrToDateLoose(u"45000"), 45000);
    EXPECT_EQ(StrToDateLoose(u""), ToDayNumber(QDate::currentDate()));
    EXPECT_EQ(FormatDateRu({}, StrToDateLoose(u"5.5.2024")), u"5 мая 2024 г.");
    EXPECT_EQ(FormatDateRu(u"dd mmmm"_s, StrToDateLoose(u"5.3.2024")), u"05 марта");
    EXPECT_EQ(FormatDateRu(u"mmmm"_s, StrToDateLoose(u"5.3.2024")), u"Март");
}

TEST(Converters, NeedFourFields) {
    const QString key = u"Software\\Tabells\\FileFormats"_s;
    InstallSetting(u"Tessara.ini"_s, key, u"Текст"_s, u"txt,libtext.so,,Export"_s);
    InstallSetting(u"Tessara.ini"_s, key, u"Короткий"_s, u"csv,libcsv.so,Import"_s);
    const auto converters = LoadConverterList();
    ASSERT_EQ(converters.size(), 1);
    EXPECT_EQ(converters[0].Description, u"Текст");
    EXPECT_EQ(converters[0].ImportProc, u"");
    EXPECT_EQ(converters[0].ExportProc, u"Export");
}

} // namespace
} // namespace tessara::cells::test
