#include "viewer/ShowDataLimits.h"

#include "platform/core/Convert.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/AskAgain.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>
#include <QToolBar>

namespace tessara::viewer {
namespace {

const QStringList MonthNames{u"Январь"_s,   u"Февраль"_s, u"Март"_s,   u"Апрель"_s,
                             u"Май"_s,      u"Июнь"_s,    u"Июль"_s,   u"Август"_s,
                             u"Сентябрь"_s, u"Октябрь"_s, u"Ноябрь"_s, u"Декабрь"_s};
const QStringList MonthChoices =
    QStringList{u"нет"_s} + MonthNames + QStringList{u"Заключительный"_s};
const QStringList QuarterChoices{u"нет"_s,       u"Квартал 1"_s, u"Квартал 2"_s,
                                 u"Квартал 3"_s, u"Квартал 4"_s, u"Заключительный"_s};
const QStringList StartChoices{u"Дата"_s, u"Месяц"_s, u"Квартал"_s, u"Год"_s};
const QString DateMask = u"00.00.0000"_s;

/// The rows of the values, in their order, and how each is read.
struct TLimitValue {
    QString name;
    std::function<QString(IDataLimit&)> read;
};

QString DateText(double days) {
    return DateToStr(days);
}

QString MonthName(int month) {
    return month >= 1 && month <= 12 ? MonthNames[month - 1] : QString();
}

const std::vector<TLimitValue>& LimitValues() {
    static const std::vector<TLimitValue> values{
        {u"Конец года"_s, [](IDataLimit& l) { return DateText(l.YearEnd()); }},
        {u"Начало года"_s, [](IDataLimit& l) { return DateText(l.YearBegin()); }},
        {u"Начало месяца"_s, [](IDataLimit& l) { return DateText(l.MonthBegin()); }},
        {u"Конец месяца"_s, [](IDataLimit& l) { return DateText(l.MonthEnd()); }},
        {u"Начало квартала"_s, [](IDataLimit& l) { return DateText(l.QuarterBegin()); }},
        {u"Конец квартала"_s, [](IDataLimit& l) { return DateText(l.QuarterEnd()); }},
        {u"Номер года"_s, [](IDataLimit& l) { return QString::number(l.YearNumber()); }},
        {u"Номер дня"_s, [](IDataLimit& l) { return QString::number(l.DayNumber()); }},
        {u"Текущий месяц"_s, [](IDataLimit& l) { return MonthName(l.CurrentMonth()); }},
        {u"Предыдущий месяц"_s, [](IDataLimit& l) { return MonthName(l.PreviousMonth()); }},
        {u"Текущая дата"_s, [](IDataLimit& l) { return DateText(l.CurrentDate()); }},
        {u"Дата до текущей"_s, [](IDataLimit& l) { return DateText(l.DateBefore()); }},
        {u"Дата после текущей"_s, [](IDataLimit& l) { return DateText(l.DateAfter()); }},
        {u"Дата начала периода"_s, [](IDataLimit& l) { return DateText(l.PeriodBegin()); }},
        {u"Дата конца периода"_s, [](IDataLimit& l) { return DateText(l.PeriodEnd()); }},
        {u"Дата до начала периода"_s, [](IDataLimit& l) { return DateText(l.DateBeforePeriod()); }},
        {u"Дата после конца периода"_s,
         [](IDataLimit& l) { return DateText(l.DateAfterPeriod()); }},
    };
    return values;
}

} // namespace

/// A tool button: its hint, the dialog's caption (empty keeps the dialog's own), the rows it
/// shows and the call it makes with what was entered.
struct TfShowDataLimits::TLimitCommand {
    QString name;
    QString icon;
    QString hint;
    QString caption;
    QStringList rows;
    std::function<void(IDataLimit&, const TfSetParams&)> apply;
};

TfSetParams::TfSetParams(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      oiDateLimits(Make<TObjectInspector>(u"oiDateLimits")) {
    setObjectName(u"fSetParams"_s);
    setWindowTitle(u"Ограничение по дате"_s);
    const auto dateRow = [this](const QString& name, const QString& tab) {
        TProperty& row = oiDateLimits->Add({.name = name, .tab = tab, .style = ebsEllipsis});
        row.SetEditMask(DateMask);
        row.SetValue(DateToStr(ToDayNumber(QDate::currentDate())));
        row.OnEditButtonClick = [this, tab] { PickDate(tab); };
    };
    const auto choiceRow = [this](const QString& name, const QString& tab, const QStringList& items,
                                  int start) {
        TProperty& row = oiDateLimits->Add(
            {.name = name, .tab = tab, .style = ebsPickList, .pickList = items, .readOnly = true});
        row.SetValue(items[start]);
    };
    dateRow(u"Дата"_s, u"Date"_s);
    choiceRow(u"Тип начала периода"_s, u"StartType"_s, StartChoices, 0);
    dateRow(u"Дата начала периода"_s, u"PeriodBegin"_s);
    dateRow(u"Дата окончания периода"_s, u"PeriodEnd"_s);
    TProperty& year = oiDateLimits->Add({.name = u"Год"_s, .tab = u"Year"_s, .style = ebsUpDown});
    year.SetValue(QString::number(QDate::currentDate().year()));
    year.OnUpDown = [&year](int step) {
        if (const auto shown = TryStrToInt(year.Value()))
            year.SetValue(QString::number(*shown + step));
    };
    choiceRow(u"Месяц"_s, u"Month"_s, MonthChoices, 1);
    choiceRow(u"Квартал"_s, u"Quarter"_s, QuarterChoices, 1);
    for (TProperty* row : oiDateLimits->Properties())
        row->SetVisible(false);

    auto* bbOK = Make<QPushButton>(u"bbOK", u"OK"_s);
    auto* bbEscape = Make<QPushButton>(u"bbEscape", u"Cancel"_s);
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbEscape, &QPushButton::clicked, this, &QDialog::reject);
    Column{LayoutItem(oiDateLimits).Grow(), Row{Stretch{}, bbOK, bbEscape}}.AttachTo(this);
    resize(340, 220);
}

void TfSetParams::ShowRows(const QStringList& tabs) {
    for (const QString& tab : tabs)
        oiDateLimits->PropByTab(tab).SetVisible(true);
}

int TfSetParams::Year() const {
    return StrToInt(oiDateLimits->PropByTab(u"Year"_s).Value().trimmed());
}

int TfSetParams::Choice(const QString& tab) const {
    const TProperty& row = oiDateLimits->PropByTab(tab);
    const int index = static_cast<int>(row.PickList().indexOf(row.Value()));
    if (index < 0)
        throw Exception(u"Некорректное значение"_s);
    return index;
}

double TfSetParams::Date(const QString& tab) const {
    const auto days = TryStrToDateTime(oiDateLimits->PropByTab(tab).Value().trimmed());
    if (!days)
        throw Exception(u"Некорректное значение"_s);
    return *days;
}

void TfSetParams::PickDate(const QString& tab) {
    TProperty& row = oiDateLimits->PropByTab(tab);
    QDialog picker(this);
    picker.setWindowTitle(row.Name());
    auto* calendar = Make<QCalendarWidget>(u"calDate");
    if (const auto shown = TryStrToDateTime(row.Value()))
        calendar->setSelectedDate(FromDayNumber(*shown).date());
    connect(calendar, &QCalendarWidget::activated, &picker, &QDialog::accept);
    Column{calendar, OkCancel{}}.AttachTo(&picker);
    if (picker.exec() == Accepted)
        row.SetValue(DateToStr(ToDayNumber(calendar->selectedDate())));
}

TfShowDataLimits::TfShowDataLimits(QWidget* parent)
    : QDialog(parent), oiPropDataLimits(Make<TObjectInspector>(u"oiPropDataLimits")) {
    setObjectName(u"fShowDataLimits"_s);
    setWindowTitle(u"Ограничения"_s);
    for (const TLimitValue& value : LimitValues())
        oiPropDataLimits->Add({.name = value.name, .tab = value.name, .readOnly = true});
    oiPropDataLimits->SetSplitPosition(oiPropDataLimits->NamesWidth());

    static const std::vector<TLimitCommand> commands{
        {u"tbSetYear"_s,
         u"view-calendar"_s,
         u"Установить ограничение по году"_s,
         u"Ограничение по году"_s,
         {u"Year"_s},
         [](IDataLimit& l, const TfSetParams& d) { l.SetYear(d.Year()); }},
        {u"tbSetMonth"_s,
         u"view-calendar-month"_s,
         u"Установить ограничение по месяцу"_s,
         u"Ограничение по месяцу"_s,
         {u"Month"_s},
         [](IDataLimit& l, const TfSetParams& d) { l.SetMonth(d.Choice(u"Month"_s)); }},
        {u"tbSetQuarter"_s,
         u"view-calendar-timeline"_s,
         u"Установить ограничение по кварталу"_s,
         u"Ограничение по кварталу"_s,
         {u"Quarter"_s},
         [](IDataLimit& l, const TfSetParams& d) { l.SetQuarter(d.Choice(u"Quarter"_s)); }},
        {u"tbSetDate"_s,
         u"view-calendar-day"_s,
         u"Установить ограничение по дате"_s,
         {},
         {u"Date"_s, u"StartType"_s},
         [](IDataLimit& l, const TfSetParams& d) {
             l.SetDate(d.Date(u"Date"_s), d.Choice(u"StartType"_s));
         }},
        {u"tbSetPeriod"_s,
         u"view-calendar-week"_s,
         u"Установить ограничение по периоду"_s,
         u"Ограничение по периоду"_s,
         {u"PeriodBegin"_s, u"PeriodEnd"_s},
         [](IDataLimit& l, const TfSetParams& d) {
             l.SetPeriod(d.Date(u"PeriodBegin"_s), d.Date(u"PeriodEnd"_s));
         }},
        {u"tbSetYearMonth"_s,
         u"view-calendar-list"_s,
         u"Установить ограничение по году и месяцу"_s,
         u"Ограничение по году и месяцу"_s,
         {u"Year"_s, u"Month"_s},
         [](IDataLimit& l, const TfSetParams& d) {
             l.SetYearMonth(d.Year(), d.Choice(u"Month"_s));
         }},
        {u"tbSetYearQuarter"_s,
         u"view-calendar-agenda"_s,
         u"Установить ограничение по году и кварталу"_s,
         u"Ограничение по году и кварталу"_s,
         {u"Year"_s, u"Quarter"_s},
         [](IDataLimit& l, const TfSetParams& d) {
             l.SetYearQuarter(d.Year(), d.Choice(u"Quarter"_s));
         }},
        {u"tbSetYearMonthQuarter"_s,
         u"view-calendar-workweek"_s,
         u"Установить ограничение по году, месяцу и кварталу"_s,
         u"Ограничение по году, месяцу и кварталу"_s,
         {u"Year"_s, u"Month"_s, u"Quarter"_s},
         [](IDataLimit& l, const TfSetParams& d) {
             l.SetYearMonthQuarter(d.Year(), d.Choice(u"Month"_s), d.Choice(u"Quarter"_s));
         }},
    };
    auto* tbLimits = Make<QToolBar>(u"tbLimits");
    for (const TLimitCommand& command : commands) {
        QAction* action = tbLimits->addAction(Icon(command.icon), command.hint);
        action->setObjectName(command.name);
        connect(action, &QAction::triggered, this,
                [this, &command] { Guard([&] { SetLimit(command); }); });
    }
    auto* bClearLimits = Make<QPushButton>(u"bClearLimits", u"Сбросить все ограничения"_s);
    bClearLimits->setToolTip(u"Сбросить ограничения"_s);
    // The script's limits go at once: Enter must not clear them because the button is the first.
    bClearLimits->setAutoDefault(false);
    connect(bClearLimits, &QPushButton::clicked, this,
            [this] { Guard([this] { bClearLimitsClick(); }); });
    Column{tbLimits, LayoutItem(oiPropDataLimits).Grow(),
           Row{bClearLimits, Stretch{}, CloseButton{}}}
        .AttachTo(this);
    resize(440, 460);
}

void TfShowDataLimits::ShowDataLimits(const Ref<IDataLimit>& limits) {
    m_limits = limits;
    ShowLimits(limits);
    exec();
}

void TfShowDataLimits::ShowLimits(const Ref<IDataLimit>& limits) {
    m_limits = limits;
    for (const TLimitValue& value : LimitValues()) {
        QString text;
        try {
            text = value.read(*limits);
        } catch (const std::exception&) {
            // What the limits do not determine stays empty.
        }
        oiPropDataLimits->PropByTab(value.name).SetValue(text);
    }
    oiPropDataLimits->update();
}

void TfShowDataLimits::SetLimit(const TLimitCommand& command) {
    if (!m_limits)
        return;
    TfSetParams dialog(this);
    if (!command.caption.isEmpty())
        dialog.setWindowTitle(command.caption);
    dialog.ShowRows(command.rows);
    if (dialog.exec() != Accepted)
        return;
    try {
        command.apply(*m_limits, dialog);
    } catch (const std::exception&) {
        ShowError(u"Некорректное значение"_s);
        return;
    }
    ShowLimits(m_limits);
}

void TfShowDataLimits::bClearLimitsClick() {
    if (!m_limits)
        return;
    m_limits->ClearLimits();
    ShowLimits(m_limits);
}

void ShowDataLimitsObject(const Ref<IUnknown>& object) {
    const auto limits =
        AskAgain<IDataLimit>(object, u"Не могу получить ограничения параметров IDataLimit"_s);
    TfShowDataLimits window;
    window.ShowDataLimits(limits);
}

} // namespace tessara::viewer
