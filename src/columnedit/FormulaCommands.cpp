#include "columnedit/FormulaCommands.h"

#include "columnedit/FormulaDialogs.h"
#include "columnedit/model/CalculationOrder.h"
#include "columnedit/model/ColumnCopy.h"

namespace tessara::columnedit {

QString TFormulaCommands::References(int col) {
    const Variant tableRow = m_context.GetProperty(prTableRow, 0);
    const Variant leftCol = m_context.GetProperty(prLeftCol, 0);
    const int row = tableRow.HasValue() ? tableRow.ToInt() : 1;
    const int left = leftCol.HasValue() ? leftCol.ToInt() : 1;
    const Ref<IVariables> list = NewParameterList();
    m_parse(col, list);
    QStringList names;
    const Ref<ITableInfoX> table = m_context.columns.Table();
    for (int index = 0; index < list->Count(); ++index) {
        const int value = list->ValueAt(index).ToInt();
        if (!value)
            continue;
        const int sheetColumn = (value >> 16) & 0xFFFF;
        const int sheetRow = value & 0xFFFF;
        const int column = sheetColumn - left;
        if (sheetRow == row && column >= 0 && column < table->Count())
            names << table->Item(column)->Name();
    }
    return ToCommaText(names);
}

void TFormulaCommands::ShowReferences() {
    QStringList forward, backward;
    ComputeCalculationOrder(&forward, &backward);
    TColReferencesDlg dialog(m_context.form);
    TColumnList& columns = m_context.columns;
    columns.Unfiltered([&] { dialog.ShowReferences(forward, backward, columns.Set()); });
}

void TFormulaCommands::ComputeCalculationOrder(QStringList* forward, QStringList* backward) {
    TColumnList& columns = m_context.columns;
    columns.Set().CheckBrowseMode();
    const Ref<ITableInfoX> table = columns.Table();
    columns.WriteColumns();
    table->ComputeReferences();
    FillCalculationOrder(columns, table, forward, backward);
}

void TFormulaCommands::ShowFormula() {
    m_context.columns.Set().CheckBrowseMode();
    const int index = m_context.columns.ColumnIndex();
    const QString formula = m_context.GetProperty(prFormula, index).ToString();
    const Variant row = m_context.GetProperty(prTableRow, index);
    const Variant left = m_context.GetProperty(prLeftCol, index);
    QStringList names, notes;
    TColumnList& columns = m_context.columns;
    columns.Unfiltered([&] {
        columns.Set().ForEachRecord([&] {
            names << columns.Fields().Name.AsString();
            notes << columns.Fields().Note.AsString();
        });
    });
    TDecipher dialog(m_context.form);
    dialog.ShowFormula(left.HasValue() ? left.ToInt() : 1, row.HasValue() ? row.ToInt() : 1, names,
                       notes, formula, m_context.columns.Fields().Name.AsString());
}

} // namespace tessara::columnedit
