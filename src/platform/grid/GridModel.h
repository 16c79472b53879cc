#pragma once

#include <QAbstractTableModel>

namespace tessara {

class TCoolGrid;

/// Gives the table its size and assistive tools its texts; it stores no values.
class TGridModel : public QAbstractTableModel {
public:
    TGridModel(TCoolGrid& grid, QObject* owner) : QAbstractTableModel(owner), m_grid(grid) {}

    /// Rows and columns come and go at the end, which keeps the scroll position.
    void Resize(int rows, int columns);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TCoolGrid& m_grid;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace tessara
