#pragma once

#include "platform/values/DigitPattern.h"
#include "platform/workbook/CellFormat.h"
#include "platform/workbook/MaskSymbols.h"

#include <optional>

namespace tessara::workbook {

/// The part of a number format between two semicolons.
class TFormatSection {
public:
    /// Reads the section at `position`, as ReadMaskSymbols does.
    TFormatSection(QStringView mask, qsizetype& position);

    bool IsDate() const { return Has(Kind::DateCode) || Has(Kind::Elapsed); }
    bool IsText() const { return Has(Kind::Text); }
    Color TextColor() const { return m_color; }

    /// Whether the number meets the section's condition, such as [>100]; nothing without one.
    std::optional<bool> Meets(double number) const;

    bool ShowsZero(double number) const;
    QString WriteMagnitude(double number) const;
    QString WriteDate(double days) const;
    QString WriteText(const QString& text) const;

private:
    using Kind = TMaskSymbol::Kind;

    bool Has(Kind kind) const;
    void ReadBracket(QStringView mask, const TMaskSymbol& bracket);
    void CheckDateSymbols(QStringView mask) const;

    TMaskSymbols m_symbols;
    TDigitPattern m_digits;
    Color m_color = AutoColor;
    QString m_comparison;
    double m_limit = 0;
};

} // namespace tessara::workbook
