#include "platform/workbook/NumberFormat.h"

#include "platform/values/Errors.h"

namespace tessara::workbook {

namespace {

enum SectionRole { Positive, Negative, Zero, Text, MaxSections };

constexpr QStringView General = u"General";

} // namespace

TNumberFormat::TNumberFormat(QStringView mask) {
    for (qsizetype position = 0; !mask.isEmpty() && position <= mask.size(); ++position) {
        if (m_numbers.size() == MaxSections)
            throw ESyntaxError(mask, position - 1, u"в формате больше четырёх частей"_s);
        m_numbers.emplace_back(mask, position);
    }
    if (m_numbers.size() > Text || (!m_numbers.empty() && m_numbers.back().IsText())) {
        m_text = m_numbers.back();
        m_numbers.pop_back();
    }
    if (qsizetype start = 0; m_numbers.empty())
        m_numbers.emplace_back(General, start);
}

QString TNumberFormat::Render(const TCellValue& value) const {
    if (const double* number = std::get_if<double>(&value))
        return RenderNumber(*number);
    const QString* text = std::get_if<QString>(&value);
    return text && m_text ? m_text->WriteText(*text) : ValueText(value);
}

Color TNumberFormat::ColorOf(const TCellValue& value) const {
    if (const double* number = std::get_if<double>(&value))
        return SectionFor(*number).TextColor();
    return m_text && std::holds_alternative<QString>(value) ? m_text->TextColor() : AutoColor;
}

/// The last section takes what the others leave.
const TFormatSection& TNumberFormat::SectionFor(double number) const {
    const bool hasZeroSection = m_numbers.size() > Zero;
    if (m_numbers.size() == 1 ||
        m_numbers[Positive].Meets(number).value_or(hasZeroSection ? number > 0 : number >= 0))
        return m_numbers[Positive];
    if (!hasZeroSection || m_numbers[Negative].Meets(number).value_or(number < 0))
        return m_numbers[Negative];
    return m_numbers[Zero];
}

/// A section that only negative numbers reach writes its own sign.
QString TNumberFormat::RenderNumber(double number) const {
    const TFormatSection& section = SectionFor(number);
    if (section.IsDate())
        return section.WriteDate(number);
    const bool needsSign = number < 0 && (m_numbers.size() == 1 || &SectionFor(0) == &section);
    const QString text = section.WriteMagnitude(number);
    return needsSign && !section.ShowsZero(number) ? u'-' + text : text;
}

} // namespace tessara::workbook
