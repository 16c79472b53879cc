#pragma once

#include "platform/com/Members.h"

namespace tessara {

/// The date limits by which scripts restrict the data that they read: a year, a month, a
/// quarter, a date or a period, and the boundary dates derived from them. Dates are day numbers.
/// A value that the limits set so far do not determine raises.
class IDataLimit : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5C2E8A43-1B7D-4F63-A9E2-7D14C0B95E21}";
    static const TInterfaceInfo& Members();

    virtual double YearEnd() = 0;
    virtual double YearBegin() = 0;
    virtual double MonthBegin() = 0;
    virtual double MonthEnd() = 0;
    virtual double QuarterBegin() = 0;
    virtual double QuarterEnd() = 0;
    virtual int YearNumber() = 0;
    /// The day of the current date within its year, from 1.
    virtual int DayNumber() = 0;
    /// 1 to 12.
    virtual int CurrentMonth() = 0;
    virtual int PreviousMonth() = 0;
    virtual double CurrentDate() = 0;
    virtual double DateBefore() = 0;
    virtual double DateAfter() = 0;
    virtual double PeriodBegin() = 0;
    virtual double PeriodEnd() = 0;
    virtual double DateBeforePeriod() = 0;
    virtual double DateAfterPeriod() = 0;

    /// A month is 0 for none, 1 to 12, or ClosingMonth; a quarter 0 for none, 1 to 4, or
    /// ClosingQuarter. A value out of range is refused and changes nothing.
    virtual void SetYear(int year) = 0;
    virtual void SetMonth(int month) = 0;
    virtual void SetQuarter(int quarter) = 0;
    /// `startType` is a PeriodStart: where the period that ends on the date begins.
    virtual void SetDate(double date, int startType) = 0;
    virtual void SetPeriod(double begin, double end) = 0;
    virtual void SetYearMonth(int year, int month) = 0;
    virtual void SetYearQuarter(int year, int quarter) = 0;
    virtual void SetYearMonthQuarter(int year, int month, int quarter) = 0;
    virtual void ClearLimits() = 0;

    static constexpr int ClosingMonth = 13;
    static constexpr int ClosingQuarter = 5;
};

namespace PeriodStart {
enum : int { Date, Month, Quarter, Year };
}

inline constexpr Guid CLASS_DataLimit = "{5C2E8A42-1B7D-4F63-A9E2-7D14C0B95E21}";
inline constexpr QStringView DataLimitProgId = u"mqTool.DataLimit";

inline const TInterfaceInfo& IDataLimit::Members() {
    using I = IDataLimit;
    static const auto table = MemberTable<I>({
        Property(1, u"YearEnd", &I::YearEnd),
        Property(2, u"YearBegin", &I::YearBegin),
        Property(3, u"MonthBegin", &I::MonthBegin),
        Property(4, u"MonthEnd", &I::MonthEnd),
        Property(5, u"QuarterBegin", &I::QuarterBegin),
        Property(6, u"QuarterEnd", &I::QuarterEnd),
        Property(7, u"YearNumber", &I::YearNumber),
        Property(8, u"DayNumber", &I::DayNumber),
        Property(9, u"CurrentMonth", &I::CurrentMonth),
        Property(10, u"PreviousMonth", &I::PreviousMonth),
        Property(11, u"CurrentDate", &I::CurrentDate),
        Property(12, u"DateBefore", &I::DateBefore),
        Property(13, u"DateAfter", &I::DateAfter),
        Property(14, u"PeriodBegin", &I::PeriodBegin),
        Property(15, u"PeriodEnd", &I::PeriodEnd),
        Property(16, u"DateBeforePeriod", &I::DateBeforePeriod),
        Property(17, u"DateAfterPeriod", &I::DateAfterPeriod),
        Method(18, u"SetYear", &I::SetYear, u"Year"),
        Method(19, u"SetMonth", &I::SetMonth, u"Month"),
        Method(20, u"SetQuarter", &I::SetQuarter, u"Quarter"),
        Method(21, u"SetDate", &I::SetDate, u"Date, StartType"),
        Method(22, u"SetPeriod", &I::SetPeriod, u"BeginDate, EndDate"),
        Method(23, u"SetYearMonth", &I::SetYearMonth, u"Year, Month"),
        Method(24, u"SetYearQuarter", &I::SetYearQuarter, u"Year, Quarter"),
        Method(25, u"SetYearMonthQuarter", &I::SetYearMonthQuarter, u"Year, Month, Quarter"),
        Method(26, u"ClearLimits", &I::ClearLimits),
    });
    return table;
}

} // namespace tessara
