#include "platform/grid/GridModel.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/RecordPainter.h"

namespace tessara {

void TGridModel::Resize(int rows, int columns) {
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (columns > m_columns) {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::AccessibleTextRole)
        return {};
    const bool plane = m_grid.PlaneView();
    const TGridColumn* column =
        m_grid.Columns().Shown().value(plane ? index.row() : index.column());
    return column ? CellLook(m_grid, plane ? index.column() : index.row(), *column).text
                  : QString();
}

} // namespace tessara
