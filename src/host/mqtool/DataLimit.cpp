#include "host/mqtool/DataLimit.h"

#include "platform/core/Convert.h"
#include "platform/core/Errors.h"

namespace tessara::host {
namespace {

template <class T>
T Known(const std::optional<T>& value, QStringView what) {
    if (!value)
        throw Exception(u"Ограничения не определяют %1"_s.arg(what));
    return *value;
}

double Day(QDate date) {
    return ToDayNumber(date);
}

QDate DateOf(double days, QStringView what) {
    const QDateTime moment = FromDayNumber(days);
    if (!moment.isValid())
        throw Exception(u"Недопустимая дата (%1)"_s.arg(what));
    return moment.date();
}

void CheckYear(int year) {
    if (year < 1 || year > 9999)
        throw Exception(u"Недопустимый год %1"_s.arg(year));
}

void CheckMonth(int month) {
    if (month < 0 || month > IDataLimit::ClosingMonth)
        throw Exception(u"Недопустимый месяц %1"_s.arg(month));
}

void CheckQuarter(int quarter) {
    if (quarter < 0 || quarter > IDataLimit::ClosingQuarter)
        throw Exception(u"Недопустимый квартал %1"_s.arg(quarter));
}

QDate QuarterStart(int year, int quarter) {
    return QDate(year, (quarter - 1) * 3 + 1, 1);
}

} // namespace

std::optional<int> TDateLimits::Year() const {
    if (year != 0)
        return year;
    if (date)
        return date->year();
    if (period)
        return period->second.year();
    return std::nullopt;
}

std::optional<int> TDateLimits::Month() const {
    if (month != 0)
        return std::min(month, 12);
    if (date)
        return date->month();
    return std::nullopt;
}

std::optional<int> TDateLimits::Quarter() const {
    if (quarter != 0)
        return std::min(quarter, 4);
    if (const auto shown = Month())
        return (*shown - 1) / 3 + 1;
    return std::nullopt;
}

std::optional<QDate> TDateLimits::Current() const {
    if (date)
        return date;
    if (period)
        return period->second;
    const auto known = Year();
    if (!known)
        return std::nullopt;
    if (const auto shown = Month()) {
        const QDate first(*known, *shown, 1);
        return first.addDays(first.daysInMonth() - 1);
    }
    if (const auto shown = Quarter())
        return QuarterStart(*known, *shown).addMonths(3).addDays(-1);
    return QDate(*known, 12, 31);
}

std::optional<std::pair<QDate, QDate>> TDateLimits::Period() const {
    if (period)
        return period;
    if (date) {
        switch (startType) {
        case PeriodStart::Month:
            return std::pair(QDate(date->year(), date->month(), 1), *date);
        case PeriodStart::Quarter:
            return std::pair(QuarterStart(date->year(), (date->month() - 1) / 3 + 1), *date);
        case PeriodStart::Year:
            return std::pair(QDate(date->year(), 1, 1), *date);
        default:
            return std::pair(*date, *date);
        }
    }
    const auto known = Year();
    if (!known)
        return std::nullopt;
    if (const auto shown = Month()) {
        const QDate first(*known, *shown, 1);
        return std::pair(first, first.addDays(first.daysInMonth() - 1));
    }
    if (const auto shown = Quarter()) {
        const QDate first = QuarterStart(*known, *shown);
        return std::pair(first, first.addMonths(3).addDays(-1));
    }
    return std::pair(QDate(*known, 1, 1), QDate(*known, 12, 31));
}

double TDataLimit::YearEnd() {
    return Day(QDate(Known(m_limits.Year(), u"год"), 12, 31));
}

double TDataLimit::YearBegin() {
    return Day(QDate(Known(m_limits.Year(), u"год"), 1, 1));
}

double TDataLimit::MonthBegin() {
    return Day(QDate(Known(m_limits.Year(), u"год"), Known(m_limits.Month(), u"месяц"), 1));
}

double TDataLimit::MonthEnd() {
    const QDate first(Known(m_limits.Year(), u"год"), Known(m_limits.Month(), u"месяц"), 1);
    return Day(first.addDays(first.daysInMonth() - 1));
}

double TDataLimit::QuarterBegin() {
    return Day(QuarterStart(Known(m_limits.Year(), u"год"), Known(m_limits.Quarter(), u"квартал")));
}

double TDataLimit::QuarterEnd() {
    const QDate first =
        QuarterStart(Known(m_limits.Year(), u"год"), Known(m_limits.Quarter(), u"квартал"));
    return Day(first.addMonths(3).addDays(-1));
}

int TDataLimit::YearNumber() {
    return Known(m_limits.Year(), u"год");
}

int TDataLimit::DayNumber() {
    return Known(m_limits.Current(), u"текущую дату").dayOfYear();
}

int TDataLimit::CurrentMonth() {
    return Known(m_limits.Current(), u"текущую дату").month();
}

int TDataLimit::PreviousMonth() {
    const int month = CurrentMonth();
    return month == 1 ? 12 : month - 1;
}

double TDataLimit::CurrentDate() {
    return Day(Known(m_limits.Current(), u"текущую дату"));
}

double TDataLimit::DateBefore() {
    return Day(Known(m_limits.Current(), u"текущую дату").addDays(-1));
}

double TDataLimit::DateAfter() {
    return Day(Known(m_limits.Current(), u"текущую дату").addDays(1));
}

double TDataLimit::PeriodBegin() {
    return Day(Known(m_limits.Period(), u"период").first);
}

double TDataLimit::PeriodEnd() {
    return Day(Known(m_limits.Period(), u"период").second);
}

double TDataLimit::DateBeforePeriod() {
    return Day(Known(m_limits.Period(), u"период").first.addDays(-1));
}

double TDataLimit::DateAfterPeriod() {
    return Day(Known(m_limits.Period(), u"период").second.addDays(1));
}

void TDataLimit::SetYear(int year) {
    CheckYear(year);
    m_limits.year = year;
}

void TDataLimit::SetMonth(int month) {
    CheckMonth(month);
    m_limits.month = month;
}

void TDataLimit::SetQuarter(int quarter) {
    CheckQuarter(quarter);
    m_limits.quarter = quarter;
}

void TDataLimit::SetDate(double date, int startType) {
    if (startType < PeriodStart::Date || startType > PeriodStart::Year)
        throw Exception(u"Недопустимый тип начала периода %1"_s.arg(startType));
    m_limits.date = DateOf(date, u"дата");
    m_limits.startType = startType;
}

void TDataLimit::SetPeriod(double begin, double end) {
    const QDate first = DateOf(begin, u"начало периода");
    const QDate last = DateOf(end, u"конец периода");
    if (last < first)
        throw Exception(u"Период кончается раньше, чем начинается"_s);
    m_limits.period = std::pair(first, last);
}

void TDataLimit::SetYearMonth(int year, int month) {
    CheckYear(year);
    CheckMonth(month);
    m_limits.year = year;
    m_limits.month = month;
}

void TDataLimit::SetYearQuarter(int year, int quarter) {
    CheckYear(year);
    CheckQuarter(quarter);
    m_limits.year = year;
    m_limits.quarter = quarter;
}

void TDataLimit::SetYearMonthQuarter(int year, int month, int quarter) {
    CheckYear(year);
    CheckMonth(month);
    CheckQuarter(quarter);
    m_limits.year = year;
    m_limits.month = month;
    m_limits.quarter = quarter;
}

} // namespace tessara::host
