#pragma once

#include <QString>

#include <array>
#include <variant>

namespace tessara::workbook {

/// The error values of formulas, with their codes in files. A circular formula gives `Ref`.
enum class CellError : quint8 {
    Null = 0x00,
    DivZero = 0x07,
    Value = 0x0F,
    Ref = 0x17,
    Name = 0x1D,
    Number = 0x24,
    NotAvailable = 0x2A,
};

inline constexpr std::array<std::pair<CellError, QStringView>, 7> CellErrors{{
    {CellError::Null, u"#NULL!"},
    {CellError::DivZero, u"#DIV/0!"},
    {CellError::Value, u"#VALUE!"},
    {CellError::Ref, u"#REF!"},
    {CellError::Name, u"#NAME?"},
    {CellError::Number, u"#NUM!"},
    {CellError::NotAvailable, u"#N/A"},
}};

/// What a cell holds or a formula gives. A date is a day number under a date format.
using TCellValue = std::variant<std::monostate, double, QString, bool, CellError>;

constexpr int MaxTextLength = 32767;

inline bool IsEmpty(const TCellValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

/// The value without a number format: "12,5", "ИСТИНА", "#REF!".
QString ValueText(const TCellValue& value);

} // namespace tessara::workbook
