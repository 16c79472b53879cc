#include "platform/workbook/xls/CellWriter.h"

#include "platform/core/Text.h"
#include "platform/workbook/Calculator.h"
#include "platform/workbook/xls/FormulaEncoder.h"

namespace tessara::workbook::xls {

namespace {

void WriteResult(TRecordWriter& out, const TCellValue& result) {
    const auto writeMarked = [&](ResultKind kind, auto value) {
        out.Word(kind).Long(value).Word(NoNumberMark);
    };
    if (const double* number = std::get_if<double>(&result))
        out.Double(*number);
    else if (const bool* flag = std::get_if<bool>(&result))
        writeMarked(ResultKind::Boolean, *flag);
    else if (const CellError* error = std::get_if<CellError>(&result))
        writeMarked(ResultKind::Error, *error);
    else
        writeMarked(ValueText(result).isEmpty() ? ResultKind::EmptyText : ResultKind::Text, 0);
}

} // namespace

void TCellWriter::WriteCells(TRecordWriter& out, const TSheet& sheet) {
    sheet.Cells().ForEach(TCellRange::All(), [&](TCellPos pos, const TCell& cell) {
        if (cell.formula)
            WriteFormula(out, pos, cell, CurrentValue(sheet, pos, cell));
        else
            WriteValue(out, pos, cell);
    });
}

void TCellWriter::WriteSharedStrings(TRecordWriter& out) const {
    out.Begin(RecordId::SharedStrings).Long(m_stringUses).Long(m_strings.size());
    for (const QString& text : m_strings)
        out.Text(ToLf(text));
}

TRecordWriter& TCellWriter::BeginCell(TRecordWriter& out, RecordId id, TCellPos pos,
                                      const TCell& cell) {
    return out.Begin(id).Word(pos.row - 1).Word(pos.col - 1).Word(m_styles.XfOf(cell.format));
}

void TCellWriter::WriteValue(TRecordWriter& out, TCellPos pos, const TCell& cell) {
    if (const double* number = std::get_if<double>(&cell.value))
        BeginCell(out, RecordId::Number, pos, cell).Double(*number);
    else if (const QString* text = std::get_if<QString>(&cell.value))
        BeginCell(out, RecordId::SharedLabel, pos, cell).Long(StringIndex(*text));
    else if (const bool* flag = std::get_if<bool>(&cell.value))
        BeginCell(out, RecordId::BoolErr, pos, cell).Byte(*flag).Byte(false);
    else if (const CellError* error = std::get_if<CellError>(&cell.value))
        BeginCell(out, RecordId::BoolErr, pos, cell).Byte(*error).Byte(true);
    else
        BeginCell(out, RecordId::Blank, pos, cell);
}

void TCellWriter::WriteFormula(TRecordWriter& out, TCellPos pos, const TCell& cell,
                               const TCellValue& result) {
    constexpr int CalculateOnLoad = 0x0002;
    const QByteArray tokens =
        EncodeFormula(cell.formula->Tokens(), cell.formula->IsVolatile(), m_links);
    WriteResult(BeginCell(out, RecordId::Formula, pos, cell), result);
    out.Word(CalculateOnLoad).Long(0).Word(tokens.size()).Raw(tokens);
    if (const QString* text = std::get_if<QString>(&result); text && !text->isEmpty())
        out.Begin(RecordId::String).Text(ToLf(*text));
}

qsizetype TCellWriter::StringIndex(const QString& text) {
    ++m_stringUses;
    if (const auto known = m_stringIndexes.constFind(text); known != m_stringIndexes.constEnd())
        return *known;
    m_strings.append(text);
    return m_stringIndexes[text] = m_strings.size() - 1;
}

} // namespace tessara::workbook::xls
