#pragma once

#include "columnedit/EditorContext.h"

#include <functional>

namespace tessara::columnedit {

/// The column grid's commands that explain formulas: the columns that a column's formula refers
/// to, as the host's sheet reads it; the references dialog with the calculation order; and the
/// explanation of the current column's formula.
class TFormulaCommands {
public:
    /// Asks the host for the sheet cells that the formula of column `col` refers to; it fills
    /// `cells` with one value per cell, the sheet column in the high word and the row in the low.
    using TParse = std::function<void(int col, const Ref<IVariables>& cells)>;

    TFormulaCommands(TEditorContext& context, TParse parse)
        : m_context(context), m_parse(std::move(parse)) {}

    /// The comma text of the names of the columns, in the table row, that column `col` refers to.
    QString References(int col);
    /// "Порядок вычисления колонок": what each column refers to and what refers to it.
    void ShowReferences();
    /// Explains the current column's formula in the names of the columns.
    void ShowFormula();

private:
    void ComputeCalculationOrder(QStringList* forward, QStringList* backward);

    TEditorContext& m_context;
    TParse m_parse;
};

} // namespace tessara::columnedit
