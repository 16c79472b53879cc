#pragma once

#include "platform/api/DataLimit.h"
#include "platform/com/ComObject.h"

#include <QDate>

#include <optional>

namespace tessara::host {

/// The limits themselves and the calendar rules that derive the seventeen values from them.
///
/// - The year is the one set, else that of the date, else that of the period's end.
/// - The month is the one set (the closing month counts as December), else the date's month.
/// - The quarter is the one set (the closing quarter counts as the fourth), else the month's.
/// - The year, month and quarter bounds are their first and last days.
/// - The current date is the date set, else the period's end, else the end of the month, else
///   of the quarter, else of the year. The days before and after it are one day off it, and its
///   day number counts from the 1st of January as 1.
/// - The current month is that of the current date; the previous month of January is December.
/// - The period is the one set; else it ends on the date set and begins, by the start type, on
///   that date or the first day of its month, quarter or year; else it is the month, else the
///   quarter, else the year.
struct TDateLimits {
    int year = 0;
    int month = 0;
    int quarter = 0;
    std::optional<QDate> date;
    int startType = PeriodStart::Date;
    std::optional<std::pair<QDate, QDate>> period;

    std::optional<int> Year() const;
    std::optional<int> Month() const;
    std::optional<int> Quarter() const;
    std::optional<QDate> Current() const;
    std::optional<std::pair<QDate, QDate>> Period() const;
};

class TDataLimit : public Automates<TDispatchObject, IDataLimit> {
public:
    double YearEnd() override;
    double YearBegin() override;
    double MonthBegin() override;
    double MonthEnd() override;
    double QuarterBegin() override;
    double QuarterEnd() override;
    int YearNumber() override;
    int DayNumber() override;
    int CurrentMonth() override;
    int PreviousMonth() override;
    double CurrentDate() override;
    double DateBefore() override;
    double DateAfter() override;
    double PeriodBegin() override;
    double PeriodEnd() override;
    double DateBeforePeriod() override;
    double DateAfterPeriod() override;

    void SetYear(int year) override;
    void SetMonth(int month) override;
    void SetQuarter(int quarter) override;
    void SetDate(double date, int startType) override;
    void SetPeriod(double begin, double end) override;
    void SetYearMonth(int year, int month) override;
    void SetYearQuarter(int year, int quarter) override;
    void SetYearMonthQuarter(int year, int month, int quarter) override;
    void ClearLimits() override { m_limits = {}; }

private:
    TDateLimits m_limits;
};

} // namespace tessara::host
