#include "cells/model/Datum.h"

#include <algorithm>

namespace tessara::cells {

int TDatum::RowCount() const {
    std::ptrdiff_t count = 0;
    for (const auto& column : Columns)
        count = std::max(count, column ? std::ssize(*column) : 0);
    return static_cast<int>(count);
}

TDatum* TDatum::FindItem(int row, int column) const {
    if (column >= std::ssize(Columns) || !Columns[column] || row >= std::ssize(*Columns[column]))
        return nullptr;
    return (*Columns[column])[row].get();
}

TDatum& TDatum::GetOrCreateItem(int row, int column) {
    if (column >= std::ssize(Columns))
        Columns.resize(column + 1);
    TColumn& items = Columns[column] ? *Columns[column] : Columns[column].emplace();
    if (row >= std::ssize(items))
        items.resize(row + 1);
    if (!items[row])
        items[row] = std::make_unique<TDatum>();
    return *items[row];
}

void TDatum::InsertRow(int row) {
    for (auto& column : Columns) {
        if (column)
            column->emplace(row < std::ssize(*column) ? column->begin() + row : column->end());
    }
}

void TDatum::DeleteRow(int row) {
    for (auto& column : Columns) {
        if (column && row < std::ssize(*column))
            column->erase(column->begin() + row);
    }
}

} // namespace tessara::cells
