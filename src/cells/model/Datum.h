#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tessara::cells {

/// One value of a data cluster, and the table below it when it belongs to a cluster cell.
struct TDatum {
    /// An entry for each record; null where the record has no value.
    using TColumn = std::vector<std::unique_ptr<TDatum>>;

    QString Value;
    std::vector<std::optional<TColumn>> Columns;

    /// The length of the longest column.
    int RowCount() const;
    TDatum* FindItem(int row, int column) const;
    TDatum& GetOrCreateItem(int row, int column);
    void InsertRow(int row);
    void DeleteRow(int row);
};

} // namespace tessara::cells
