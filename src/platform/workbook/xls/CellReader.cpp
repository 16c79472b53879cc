#include "platform/workbook/xls/CellReader.h"

#include "platform/core/Text.h"

#include <bit>
#include <cmath>

namespace tessara::workbook::xls {

namespace {

TCellPos ReadPos(TRecord& record) {
    return {record.Word() + 1, record.Word() + 1};
}

/// Thirty bits of an integer or of a double's upper half, perhaps to be divided by a hundred.
double RkNumber(quint32 rk) {
    constexpr TBitField Hundredths{0}, IsInteger{1};
    const double number = IsInteger.Get(rk) ? static_cast<qint32>(rk) >> 2
                                            : std::bit_cast<double>(quint64(rk >> 2) << 34);
    return Hundredths.Get(rk) ? number / 100 : number;
}

TCellValue ReadBoolOrError(TRecord& record) {
    TRecord value = record;
    record.Skip(1);
    return record.Byte() ? TCellValue(value.Error()) : TCellValue(value.Byte() != 0);
}

/// A text result is empty until its own record follows.
TCellValue ReadResult(TRecord& record) {
    TRecord result = record;
    record.Skip(6);
    if (record.Word() != NoNumberMark)
        return result.Double();
    const ResultKind kind{result.Byte()};
    result.Skip(1);
    if (kind == ResultKind::Boolean)
        return result.Byte() != 0;
    return kind == ResultKind::Error ? TCellValue(result.Error()) : QString();
}

/// The cell whose shared formula this one uses. The record stands at the size of the tokens.
std::optional<TCellPos> SharedOrigin(TRecord record) {
    constexpr int SharedTokenSize = 5;
    if (record.Word() != SharedTokenSize || Ptg{record.Byte()} != Ptg::Shared)
        return std::nullopt;
    return ReadPos(record);
}

} // namespace

bool TCellReader::Read(TRecord& record) {
    switch (record.Id()) {
    case RecordId::Blank:
    case RecordId::Number:
    case RecordId::Rk:
    case RecordId::BoolErr:
    case RecordId::Label:
    case RecordId::RichLabel:
    case RecordId::SharedLabel:
        ReadCell(record, ReadPos(record));
        return true;
    case RecordId::MulBlank:
    case RecordId::MulRk:
        ReadRun(record, record.Id() == RecordId::MulRk ? 6 : 2);
        return true;
    case RecordId::Formula:
        ReadFormula(record);
        return true;
    case RecordId::SharedFormula:
        ReadSharedFormula(record);
        return true;
    case RecordId::String:
        m_last.result = ToCrLf(record.Text());
        StoreFormula();
        return true;
    default:
        return false;
    }
}

void TCellReader::ReadCell(TRecord& record, TCellPos pos) {
    const int format = m_tables.styles.FormatOf(record.Word());
    m_sheet.SetValue(pos, ReadValue(record, format));
    m_sheet.SetFormatIndex(TCellRange::Cell(pos), format);
}

/// Neighbouring cells of a row, followed by the number of the last column.
void TCellReader::ReadRun(TRecord& record, int itemSize) {
    for (TCellPos pos = ReadPos(record); record.Remaining() > itemSize; ++pos.col)
        ReadCell(record, pos);
}

TCellValue TCellReader::ReadValue(TRecord& record, int format) const {
    switch (record.Id()) {
    case RecordId::Number:
        return NumberValue(record.Double(), format);
    case RecordId::Rk:
    case RecordId::MulRk:
        return NumberValue(RkNumber(record.Long()), format);
    case RecordId::BoolErr:
        return ReadBoolOrError(record);
    case RecordId::Label:
    case RecordId::RichLabel:
        return ToCrLf(record.Text());
    case RecordId::SharedLabel:
        if (const quint32 index = record.Long(); index < m_tables.strings.size())
            return m_tables.strings[index];
        record.Fail(u"ссылка на несуществующую строку"_s);
    default:
        return {};
    }
}

TCellValue TCellReader::NumberValue(double number, int format) const {
    constexpr int FirstDayOf1904 = 1462;
    if (!std::isfinite(number))
        return CellError::Number;
    const bool shifted = m_tables.datesFrom1904 && number >= 1 &&
                         m_sheet.Book().Formats().NumberFormatAt(format).IsDate();
    return shifted ? number + FirstDayOf1904 : number;
}

void TCellReader::ReadFormula(TRecord& record) {
    const TCellPos pos = ReadPos(record);
    const int format = m_tables.styles.FormatOf(record.Word());
    m_last = {pos, std::nullopt, ReadResult(record)};
    if (const double* number = std::get_if<double>(&m_last.result))
        m_last.result = NumberValue(*number, format);
    record.Skip(6); // Calculation flags.

    const std::optional<TCellPos> origin = SharedOrigin(record);
    if (const auto shared = origin ? m_sharedFormulas.find(*origin) : m_sharedFormulas.end();
        shared != m_sharedFormulas.end())
        Decode(shared->second, FormulaKind::Shared);
    else
        Decode(record, FormulaKind::Cell);
    m_sheet.SetFormatIndex(TCellRange::Cell(pos), format);
}

void TCellReader::ReadSharedFormula(TRecord& record) {
    if (!m_last.pos)
        record.Fail(u"общая формула без ячейки"_s);
    record.Skip(8); // The range and the number of its cells.
    m_sharedFormulas.insert_or_assign(*m_last.pos, record);
    Decode(record, FormulaKind::Shared);
}

void TCellReader::Decode(TRecord record, FormulaKind kind) {
    const int size = record.Word();
    m_last.formula = DecodeFormula(record, size, m_tables.links, *m_last.pos, kind);
    StoreFormula();
}

/// A formula that we cannot hold leaves its result as a plain value.
void TCellReader::StoreFormula() {
    if (m_last.formula)
        m_sheet.SetFormula(*m_last.pos, *m_last.formula, m_last.result);
    else if (m_last.pos)
        m_sheet.SetValue(*m_last.pos, m_last.result);
}

} // namespace tessara::workbook::xls
