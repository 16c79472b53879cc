#pragma once

#include "platform/workbook/CellValue.h"
#include "platform/workbook/FormatSection.h"

namespace tessara::workbook {

/// A number format in the notation of .xls files (`#,##0.00;[Red]-0.00`, `dd.mm.yyyy`, `@`),
/// rendered with Russian separators and names. docs/workbook.md lists the symbols.
class TNumberFormat {
public:
    /// Raises ESyntaxError. An empty mask is "General".
    explicit TNumberFormat(QStringView mask);

    QString Render(const TCellValue& value) const;

    /// The colour that the mask gives the value, or AutoColor.
    Color ColorOf(const TCellValue& value) const;

    bool IsDate() const { return m_numbers.front().IsDate(); }

private:
    const TFormatSection& SectionFor(double number) const;
    QString RenderNumber(double number) const;

    std::vector<TFormatSection> m_numbers; ///< One to three.
    std::optional<TFormatSection> m_text;
};

} // namespace tessara::workbook
