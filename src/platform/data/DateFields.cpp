#include "platform/data/DateFields.h"

#include "platform/core/Convert.h"
#include "platform/values/DateFormat.h"

#include <cmath>

namespace tessara {

namespace {

/// The day numbers just outside the years 1 to 9999.
constexpr double BeforeFirstDay = -693594;
constexpr double AfterLastDay = 2958466;

/// Databases hand dates over as ISO texts.
std::optional<double> ParseDateTime(const QString& text) {
    if (const std::optional<double> days = TryStrToDateTime(text))
        return days;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment.isValid() ? std::optional(ToDayNumber(moment.date(), moment.time()))
                            : std::nullopt;
}

} // namespace

TCell TDateTimeField::Encode(const Variant& value) const {
    const auto days = value.IsString() ? ParseDateTime(value.ToString()) : value.ToDate();
    if (!days || !(*days > BeforeFirstDay && *days < AfterLastDay))
        RaiseBadValue(value.ToString(), DataType() == TFieldType::Time ? u"время" : u"дата");
    if (DataType() == TFieldType::Date)
        return std::trunc(*days);
    return DataType() == TFieldType::Time ? std::abs(*days - std::trunc(*days)) : *days;
}

QString TDateTimeField::CellToString(const TCell& cell) const {
    const double days = std::get<double>(cell);
    return DataType() == TFieldType::Time ? TimeToStr(days) : DateTimeToStr(days);
}

QString TDateTimeField::CellToText(const TCell& cell, bool display) const {
    if (!display || DisplayFormat().isEmpty())
        return CellToString(cell);
    return FormatDateTime(DisplayFormat(), std::get<double>(cell));
}

} // namespace tessara
