#include "platform/values/DateFormat.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"

#include <QDateTime>
#include <QLocale>

namespace tessara {

namespace {

QString Padded(int number, qsizetype width) {
    return QString::number(number).rightJustified(width, u'0');
}

QString Capitalized(QString text) {
    return text.replace(0, 1, text.left(1).toUpper());
}

QString DayText(QDate date, qsizetype width) {
    if (width <= 2)
        return Padded(date.day(), width);
    const QLocale russian(QLocale::Russian);
    if (width == 3)
        return Capitalized(russian.dayName(date.dayOfWeek(), QLocale::ShortFormat));
    return russian.dayName(date.dayOfWeek());
}

QString MonthText(QDate date, qsizetype width) {
    if (width <= 2)
        return Padded(date.month(), width);
    const QString name = LongMonthName(date.month());
    return width == 3 ? name.left(3).toLower() : name;
}

/// `m` or `mm` means minutes when the last letter code before it was `h`.
std::optional<QString> CodeText(const QDateTime& moment, QChar code, qsizetype width,
                                bool afterHour) {
    const qsizetype clockWidth = std::min<qsizetype>(width, 2);
    switch (code.unicode()) {
    case u'd':
        return DayText(moment.date(), width);
    case u'm':
        return afterHour && width <= 2 ? Padded(moment.time().minute(), width)
                                       : MonthText(moment.date(), width);
    case u'y':
        return width <= 2 ? Padded(moment.date().year() % 100, 2) : Padded(moment.date().year(), 4);
    case u'h':
        return Padded(moment.time().hour(), clockWidth);
    case u'n':
        return Padded(moment.time().minute(), clockWidth);
    case u's':
        return Padded(moment.time().second(), clockWidth);
    case u'z':
        return Padded(moment.time().msec(), std::min<qsizetype>(width, 3));
    case u'/':
        return QString(width, u'.');
    default:
        return std::nullopt;
    }
}

QDateTime MomentOf(double value) {
    const QDateTime moment = FromDayNumber(value);
    if (!moment.isValid())
        throw EConvertError(u"Число %1 не является датой"_s.arg(FloatToStr(value)));
    return moment;
}

} // namespace

QString FormatDateTime(QStringView mask, double value) {
    if (mask.isEmpty())
        return DateTimeToStr(value);
    const QDateTime moment = MomentOf(value);
    QString text;
    bool afterHour = false;
    for (qsizetype position = 0; position < mask.size();) {
        if (IsQuote(mask[position])) {
            text += ReadQuoted(mask, position);
            continue;
        }
        const QChar code = mask[position].toLower();
        const qsizetype width = RunLength(mask, position);
        const std::optional<QString> part = CodeText(moment, code, width, afterHour);
        text += part ? QStringView(*part) : mask.sliced(position, width);
        if (part && code.isLetter())
            afterHour = code == u'h';
        position += width;
    }
    return text;
}

QString LongMonthName(int month) {
    return Capitalized(QLocale(QLocale::Russian).standaloneMonthName(month));
}

} // namespace tessara
