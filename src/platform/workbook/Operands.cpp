#include "platform/workbook/Operands.h"

#include "platform/core/Convert.h"
#include "platform/workbook/Sheet.h"

namespace tessara::workbook {

TCellValue TOperands::Value(int index) {
    TCellValue value = At(index).sheet ? Dereferenced(At(index)) : At(index).value;
    if (const CellError* error = std::get_if<CellError>(&value))
        Fail(*error);
    return value;
}

double TOperands::Number(int index) {
    return TryNumber(index).value_or(0);
}

QString TOperands::Text(int index) {
    return ValueText(Value(index));
}

bool TOperands::Boolean(int index) {
    return Number(index) != 0;
}

std::vector<double> TOperands::Numbers(bool withBooleans) {
    std::vector<double> numbers;
    for (int index = 0; index < Count(); ++index) {
        if (At(index).sheet)
            CollectNumbers(At(index), withBooleans, numbers);
        else if (const std::optional<double> number = TryNumber(index))
            numbers.push_back(*number);
    }
    return numbers;
}

void TOperands::Fail(CellError error) {
    if (!m_error)
        m_error = error;
}

/// The calculator has brought every referenced cell up to date.
TCellValue TOperands::Dereferenced(const TOperand& operand) const {
    const TCellRange& range = operand.range;
    const TCellPos pos{range.RowCount() == 1 ? range.top : m_origin.row,
                       range.ColCount() == 1 ? range.left : m_origin.col};
    if (!range.Contains(TCellRange::Cell(pos)))
        return CellError::Value;
    const TCell* cell = operand.sheet->Cells().Find(pos);
    return cell ? cell->value : TCellValue();
}

std::optional<double> TOperands::TryNumber(int index) {
    const TCellValue value = Value(index);
    if (const double* number = std::get_if<double>(&value))
        return *number;
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag;
    const std::optional<double> number = IsEmpty(value) ? 0 : TryStrToFloat(ValueText(value));
    if (!number)
        Fail(CellError::Value);
    return number;
}

void TOperands::CollectNumbers(const TOperand& cells, bool withBooleans,
                               std::vector<double>& numbers) {
    cells.sheet->Cells().ForEach(cells.range, [&](TCellPos, const TCell& cell) {
        if (const double* number = std::get_if<double>(&cell.value))
            numbers.push_back(*number);
        else if (const bool* flag = std::get_if<bool>(&cell.value); flag && withBooleans)
            numbers.push_back(*flag);
        else if (const CellError* error = std::get_if<CellError>(&cell.value))
            Fail(*error);
    });
}

} // namespace tessara::workbook
