#include "platform/core/Convert.h"

#include "platform/core/Errors.h"

#include <QRegularExpression>

#include <cmath>

namespace tessara {
namespace {

constexpr qint64 JulianDayOfEpoch = 2415019; // 30.12.1899
constexpr double MsecsPerDay = 86'400'000;
constexpr double FirstDay = -693593; // 01.01.0001
constexpr double LastDay = 2958465;  // 31.12.9999

template <class T>
T ValueOrRaise(const std::optional<T>& value, QStringView text, QStringView expected) {
    if (!value)
        throw EConvertError(u"\"%1\" не является %2"_s.arg(text, expected));
    return *value;
}

template <class T>
T Round(double value) {
    constexpr auto lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double rounded = std::nearbyint(value);
    if (!(rounded >= lowest && rounded < -lowest)) {
        throw EConvertError(u"Число %1 слишком велико для целого"_s.arg(FloatToStr(value)),
                            HResult::Overflow);
    }
    return static_cast<T>(rounded);
}

QDateTime RequireMoment(double days) {
    const QDateTime moment = FromDayNumber(days);
    if (!moment.isValid())
        throw EConvertError(u"Число %1 не является датой"_s.arg(FloatToStr(days)));
    return moment;
}

/// A year of two digits lies within fifty years of today.
int FullYear(QStringView digits) {
    if (digits.size() > 2)
        return digits.toInt();
    const int earliest = QDate::currentDate().year() - 50;
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

} // namespace

std::optional<int> TryStrToInt(QStringView text) {
    text = text.trimmed();
    bool ok = false;
    const int value =
        text.startsWith(u'$') ? static_cast<int>(text.sliced(1).toUInt(&ok, 16)) : text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int StrToInt(QStringView text) {
    return ValueOrRaise(TryStrToInt(text), text, u"целым числом");
}

int StrToIntDef(QStringView text, int fallback) {
    return TryStrToInt(text).value_or(fallback);
}

std::optional<double> TryStrToFloat(QStringView text) {
    bool ok = false;
    const double value = text.toLatin1().replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double StrToFloat(QStringView text) {
    return ValueOrRaise(TryStrToFloat(text), text, u"числом");
}

QString FloatToStr(double value) {
    const QString text = QString::number(value == 0 ? 0 : value, 'G', 15).replace(u'.', u',');
    const qsizetype mark = text.indexOf(u'E');
    return mark < 0 ? text : text.first(mark + 1) + QString::number(text.sliced(mark + 1).toInt());
}

qint64 RoundToInt64(double value) {
    return Round<qint64>(value);
}

int RoundToInt(double value) {
    return Round<int>(value);
}

// Before the epoch the fraction still counts forward from midnight: -1,25 is 29.12.1899 6:00.
double ToDayNumber(QDate date, QTime time) {
    const auto days = static_cast<double>(date.toJulianDay() - JulianDayOfEpoch);
    const double fraction = time.msecsSinceStartOfDay() / MsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime FromDayNumber(double days) {
    double whole = 0;
    const double fraction = std::abs(std::modf(days, &whole));
    if (!(whole >= FirstDay && whole <= LastDay))
        return {};
    const QDate date = QDate::fromJulianDay(JulianDayOfEpoch + static_cast<qint64>(whole));
    return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(std::llround(fraction * MsecsPerDay));
}

double Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return ToDayNumber(now.date(), now.time());
}

QString DateToStr(double days) {
    return RequireMoment(days).date().toString(u"dd.MM.yyyy");
}

QString TimeToStr(double days) {
    return RequireMoment(days).time().toString(u"H:mm:ss");
}

QString DateTimeToStr(double days) {
    const bool midnight = RequireMoment(days).time() == QTime(0, 0);
    return midnight ? DateToStr(days) : DateToStr(days) + u' ' + TimeToStr(days);
}

std::optional<double> TryStrToDateTime(QStringView text) {
    static const QRegularExpression shape(
        uR"(^(?:(\d\d?)\.(\d\d?)\.(\d{1,4})(?: +|$))?(?:(\d\d?):(\d\d?)(?::(\d\d?))?)?$)"_s);
    const QRegularExpressionMatch match = shape.match(text.trimmed().toString());
    if (match.capturedLength() == 0)
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date = match.hasCaptured(1)
                           ? QDate(FullYear(match.capturedView(3)), number(2), number(1))
                           : QDate::fromJulianDay(JulianDayOfEpoch);
    const QTime time(number(4), number(5), number(6));
    return date.isValid() && time.isValid() ? std::optional(ToDayNumber(date, time)) : std::nullopt;
}

double StrToDateTime(QStringView text) {
    return ValueOrRaise(TryStrToDateTime(text), text, u"датой или временем");
}

} // namespace tessara
