#include "cells/model/LooseText.h"

#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/values/DateFormat.h"

#include <QRegularExpression>

namespace tessara::cells {

namespace {

constexpr int MaxIntegerLength = 11;
constexpr int FirstDayNumber = 100;
constexpr int YearLength = 4;

bool IsDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

/// A short year is completed from the current one.
int YearOf(const QString& digits, int currentYear) {
    const QString current = QString::number(currentYear);
    const qsizetype missing = std::max<qsizetype>(0, current.size() - digits.size());
    return (current.first(missing) + digits).left(YearLength).toInt();
}

QString GenitiveMonthName(int month) {
    QString name = LongMonthName(month).toLower();
    if (name.endsWith(u'й') || name.endsWith(u'ь'))
        return name.chopped(1) + u'я';
    return name + u'а';
}

} // namespace

int StrToIntLoose(QStringView text, int fallback) {
    QString kept;
    for (const QChar character : text) {
        if (IsDigit(character) || (character == u'-' && kept.isEmpty()))
            kept += character;
    }
    return kept.size() > MaxIntegerLength ? fallback : StrToIntDef(kept, fallback);
}

double StrToFloatLoose(QStringView text, double fallback) {
    QString kept;
    for (const QChar character : text) {
        const bool signFits = kept.isEmpty() || kept.endsWith(u'E');
        if (IsDigit(character) || (signFits && (character == u'+' || character == u'-')))
            kept += character;
        else if ((character == u'E' || character == u'e') && !kept.contains(u'E'))
            kept += u'E';
        else if ((character == u',' || character == u'.') && !kept.contains(u','))
            kept += u',';
    }
    return TryStrToFloat(kept).value_or(fallback);
}

double StrToFloatOrZero(QStringView text) {
    return StrToFloatLoose(text, 0);
}

double StrToDateLoose(QStringView text) {
    static const QRegularExpression noDigits(u"[^0-9]+"_s);
    const QStringList runs = text.toString().split(noDigits, Qt::SkipEmptyParts);
    const QDate today = QDate::currentDate();
    const int day = StrToIntDef(runs.value(0), today.day());
    const int month = std::min(StrToIntDef(runs.value(1), today.month()), 12);
    const int year = YearOf(runs.value(2), today.year());
    if (day >= FirstDayNumber)
        return day;
    if (day + month + year == 0)
        return ToDayNumber(today);
    const QDate first(std::max(year, 1), std::max(month, 1), 1);
    return ToDayNumber(first.addDays(std::clamp(day, 1, first.daysInMonth()) - 1));
}

QString FormatDateRu(QString format, double date) {
    static constexpr QStringView monthMask = u"MMMM";
    if (format.isEmpty())
        format = u"D MMMM YYYY \"г.\""_s;
    const qsizetype day = format.indexOf(u'D', 0, Qt::CaseInsensitive);
    const qsizetype month = day < 0 ? -1 : format.indexOf(monthMask, day, Qt::CaseInsensitive);
    if (const QDate calendar = FromDayNumber(date).date(); month >= 0 && calendar.isValid())
        format.replace(month, monthMask.size(), u'"' + GenitiveMonthName(calendar.month()) + u'"');
    return FormatDateTime(format, date);
}

} // namespace tessara::cells
