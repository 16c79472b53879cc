#include "platform/api/DataLimit.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "support/WindowTest.h"
#include "viewer/ShowDataLimits.h"

#include <QDate>

namespace tessara::viewer {
namespace {

using test::Find;
using test::Trigger;

double Day(int year, int month, int day) {
    return ToDayNumber(QDate(year, month, day));
}

class DataLimitsTest : public test::WindowTest {
protected:
    QString Row(const QString& name) { return window.Inspector().PropByTab(name).Value(); }

    /// Sets the rows of the dialog that the button opens, and answers it with OK or Cancel.
    void Answer(const QString& caption, std::vector<std::pair<QString, QString>> rows,
                bool ok = true) {
        dialogs.Handle([=](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), caption);
            auto& params = dynamic_cast<TfSetParams&>(dialog);
            for (const auto& [tab, value] : rows) {
                EXPECT_TRUE(params.Inspector().PropByTab(tab).Visible()) << tab.toStdString();
                params.Inspector().PropByTab(tab).SetValue(value);
            }
            EXPECT_FALSE(params.Inspector().PropByTab(u"Date"_s).Visible());
            Trigger(dialog, ok ? u"bbOK" : u"bbEscape");
        });
    }

    Ref<IDataLimit> limits = CreateObject<IDataLimit>(CLASS_DataLimit);
    TfShowDataLimits window;
};

TEST_F(DataLimitsTest, CalendarRulesDeriveWhatTheLimitsDetermine) {
    EXPECT_THROW(limits->YearEnd(), Exception);
    EXPECT_THROW(limits->SetMonth(14), Exception);
    EXPECT_THROW(limits->SetYear(0), Exception);

    limits->SetYearMonth(2024, 2);
    EXPECT_EQ(limits->MonthEnd(), Day(2024, 2, 29));
    EXPECT_EQ(limits->QuarterBegin(), Day(2024, 1, 1));
    EXPECT_EQ(limits->CurrentDate(), Day(2024, 2, 29));
    EXPECT_EQ(limits->DayNumber(), 60);
    EXPECT_EQ(limits->PreviousMonth(), 1);
    EXPECT_EQ(limits->DateBeforePeriod(), Day(2024, 1, 31));

    limits->SetYearMonthQuarter(2023, IDataLimit::ClosingMonth, IDataLimit::ClosingQuarter);
    EXPECT_EQ(limits->MonthBegin(), Day(2023, 12, 1));
    EXPECT_EQ(limits->QuarterEnd(), Day(2023, 12, 31));

    limits->ClearLimits();
    limits->SetDate(Day(2025, 5, 14), PeriodStart::Quarter);
    EXPECT_EQ(limits->YearNumber(), 2025);
    EXPECT_EQ(limits->PeriodBegin(), Day(2025, 4, 1));
    EXPECT_EQ(limits->PeriodEnd(), Day(2025, 5, 14));
    EXPECT_EQ(limits->DateAfter(), Day(2025, 5, 15));
    EXPECT_EQ(limits->CurrentMonth(), 5);

    limits->SetPeriod(Day(2025, 1, 10), Day(2025, 3, 1));
    EXPECT_EQ(limits->DateAfterPeriod(), Day(2025, 3, 2));
    EXPECT_THROW(limits->SetPeriod(Day(2025, 3, 1), Day(2025, 1, 1)), Exception);

    // Scripts reach it by name too.
    const Ref<IDispatch> dispatch = As<IDispatch>(CreateOleObject(DataLimitProgId.toString()));
    ASSERT_TRUE(dispatch);
    EXPECT_TRUE(dispatch->FindMember(u"SetYearMonth"_s));
}

TEST_F(DataLimitsTest, TheDialogSetsALimitAndABadValueChangesNothing) {
    window.ShowLimits(limits);
    EXPECT_EQ(Row(u"Начало года"_s), u"");
    EXPECT_EQ(window.Inspector().Properties().size(), 17u);

    Answer(u"Ограничение по году и месяцу"_s,
           {{u"Year"_s, u"2024"_s}, {u"Month"_s, u"Заключительный"_s}});
    Trigger(window, u"tbSetYearMonth");
    EXPECT_EQ(Row(u"Начало месяца"_s), u"01.12.2024");
    EXPECT_EQ(Row(u"Текущий месяц"_s), u"Декабрь");
    EXPECT_EQ(Row(u"Предыдущий месяц"_s), u"Ноябрь");
    EXPECT_EQ(Row(u"Номер года"_s), u"2024");

    Answer(u"Ограничение по году"_s, {{u"Year"_s, u"20x5"_s}});
    dialogs.Answer(Button::Ok, u"Некорректное значение"_s);
    Trigger(window, u"tbSetYear");
    Answer(u"Ограничение по году"_s, {{u"Year"_s, u"2030"_s}}, false);
    Trigger(window, u"tbSetYear");
    EXPECT_EQ(Row(u"Номер года"_s), u"2024");
    EXPECT_EQ(limits->YearNumber(), 2024);

    Trigger(window, u"bClearLimits");
    EXPECT_EQ(Row(u"Номер года"_s), u"");
    EXPECT_EQ(Row(u"Текущая дата"_s), u"");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DataLimitsTest, EnterInTheRowsKeepsTheLimits) {
    limits->SetYearMonth(2024, 3);
    window.ShowLimits(limits);
    test::Activate(window);
    test::Press(window, u"Return");
    EXPECT_EQ(limits->YearNumber(), 2024);
    EXPECT_EQ(Row(u"Номер года"_s), u"2024");
}

} // namespace
} // namespace tessara::viewer
