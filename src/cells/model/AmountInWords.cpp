#include "cells/model/AmountInWords.h"

#include "platform/core/Text.h"
#include "platform/values/FloatFormat.h"

#include <array>
#include <cmath>

namespace tessara::cells {

namespace {

constexpr int KindMask = 0xF;
constexpr double TooLarge = 1e15;

enum TGender { Masculine, Feminine, Neuter };

constexpr QStringView OneAndTwo[][3] = {{u" один", u" одна", u" одно"},
                                        {u" два", u" две", u" два"}};

constexpr QStringView Units[] = {u"",
                                 u"",
                                 u"",
                                 u" три",
                                 u" четыре",
                                 u" пять",
                                 u" шесть",
                                 u" семь",
                                 u" восемь",
                                 u" девять",
                                 u" десять",
                                 u" одиннадцать",
                                 u" двенадцать",
                                 u" тринадцать",
                                 u" четырнадцать",
                                 u" пятнадцать",
                                 u" шестнадцать",
                                 u" семнадцать",
                                 u" восемнадцать",
                                 u" девятнадцать"};

constexpr QStringView Tens[] = {u"",
                                u"",
                                u" двадцать",
                                u" тридцать",
                                u" сорок",
                                u" пятьдесят",
                                u" шестьдесят",
                                u" семьдесят",
                                u" восемьдесят",
                                u" девяносто"};

constexpr QStringView Hundreds[] = {u"",           u" сто",      u" двести",   u" триста",
                                    u" четыреста", u" пятьсот",  u" шестьсот", u" семьсот",
                                    u" восемьсот", u" девятьсот"};

struct TNoun {
    TGender Gender;
    QStringView Many;
    QStringView One;
    QStringView Few;
};

/// The groups of three digits above the last one, from the left.
constexpr TNoun Magnitudes[] = {
    {Masculine, u" триллионов", u" триллион", u" триллиона"},
    {Masculine, u" миллиардов", u" миллиард", u" миллиарда"},
    {Masculine, u" миллионов", u" миллион", u" миллиона"},
    {Feminine, u" тысяч", u" тысяча", u" тысячи"},
};
constexpr TNoun Roubles{Masculine, u" рублей", u" рубль", u" рубля"};
constexpr TNoun Kopecks{Feminine, u" копеек", u" копейка", u" копейки"};

/// What is counted, by TAmountKind.
constexpr TNoun Counted[] = {
    Roubles, Roubles, {Masculine, {}, {}, {}}, {Neuter, {}, {}, {}}, {Feminine, {}, {}, {}}};

QString GroupWords(int group, TGender gender) {
    QString words = Hundreds[group / 100].toString();
    int units = group % 100;
    if (units >= std::ssize(Units)) {
        words += Tens[units / 10];
        units %= 10;
    }
    return words += units == 1 || units == 2 ? OneAndTwo[units - 1][gender] : Units[units];
}

QStringView GroupSuffix(int group, const TNoun& noun) {
    const int last = group % 10;
    if (group / 10 % 10 == 1 || last == 0 || last > 4)
        return noun.Many;
    return last == 1 ? noun.One : noun.Few;
}

QString WholeInWords(qint64 whole, const TNoun& counted) {
    QString words = whole == 0 ? u" ноль"_s : QString();
    qint64 scale = 1'000'000'000'000;
    for (const TNoun& magnitude : Magnitudes) {
        if (const int group = static_cast<int>(whole / scale % 1000))
            words += GroupWords(group, magnitude.Gender).append(GroupSuffix(group, magnitude));
        scale /= 1000;
    }
    const int group = static_cast<int>(whole % 1000);
    return words += GroupWords(group, counted.Gender).append(GroupSuffix(group, counted));
}

} // namespace

QString AmountInWords(int kind, double value) {
    const int form = kind & KindMask;
    if (form >= std::ssize(Counted))
        return u"Не верный тип числа прописью %1"_s.arg(kind);
    const double amount = std::abs(value) + 0.0001;
    if (!(RoundHalfUp(amount, 2) < TooLarge))
        return u"Слишком большое число"_s;

    const QStringList digits = FloatToFixed(amount, 2).split(u',');
    const qint64 whole = digits[0].toLongLong();
    const int kopecks = form == akRoublesAndKopecks ? digits[1].toInt() : 0;
    QString words = WholeInWords(whole, Counted[form]);
    if (form == akRoublesAndKopecks && (kopecks != 0 || (kind & akAlwaysKopecks)))
        words.append(u' ').append(digits[1]).append(GroupSuffix(kopecks, Kopecks));

    if (value < 0 && (whole != 0 || kopecks != 0))
        return u"Минус"_s + words;
    return words[1].toUpper() + words.sliced(2);
}

} // namespace tessara::cells
