#pragma once

#include "platform/workbook/CellRange.h"
#include "platform/workbook/CellValue.h"

#include <span>

namespace tessara::workbook {

class TSheet;

/// A value, or the cells that a reference names.
struct TOperand {
    TCellValue value;
    const TSheet* sheet = nullptr;
    TCellRange range;
};

/// The operands of one operator or function, converted as it asks for them. The first error met
/// on the way is kept and becomes the result, so the callers need not check each conversion.
class TOperands {
public:
    /// `origin` is the formula's cell.
    TOperands(std::span<const TOperand> operands, TCellPos origin)
        : m_operands(operands), m_origin(origin) {}

    int Count() const { return static_cast<int>(m_operands.size()); }
    const TOperand& At(int index) const { return m_operands[index]; }

    /// Of a row or a column of cells, the one in line with the formula.
    TCellValue Value(int index);
    double Number(int index);
    QString Text(int index);
    bool Boolean(int index);

    /// The numbers of all operands. In referenced cells texts are passed over, and so are Booleans
    /// unless they are asked for.
    std::vector<double> Numbers(bool withBooleans = false);

    void Fail(CellError error);
    void ForgetErrors() { m_error.reset(); }
    const std::optional<CellError>& Error() const { return m_error; }

private:
    TCellValue Dereferenced(const TOperand& operand) const;
    std::optional<double> TryNumber(int index);
    void CollectNumbers(const TOperand& cells, bool withBooleans, std::vector<double>& numbers);

    std::span<const TOperand> m_operands;
    TCellPos m_origin;
    std::optional<CellError> m_error;
};

} // namespace tessara::workbook
