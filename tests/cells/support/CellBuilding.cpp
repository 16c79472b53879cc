#include "cells/support/CellBuilding.h"

#include "platform/core/Text.h"

namespace tessara::cells::test {

void MakeGrid(TCellDocument& document, int rows, int columns) {
    const TDocumentUpdate update(&document);
    TRoot& root = document.Root();
    root.SetWidth(columns * ColumnWidth);
    root.SetHeight(rows * RowHeight);
    root.SetCellCount(rows);
    for (const auto& row : root.Children())
        row->SetCellCount(columns);
    root.FirstLeaf().Select();
}

TCell& At(const TCellDocument& document, int row, int column) {
    return document.Root().CellByIndex(row).CellByIndex(column);
}

TCell& Fill(TCell& cell, const QString& name, const QString& text) {
    cell.SetName(name);
    SetText(cell, text);
    return cell;
}

void MakeRunningTotal(TCellDocument& document, int rows) {
    const TDocumentUpdate update(&document);
    MakeGrid(document, rows, 5);
    for (int row = 0; row < rows; ++row) {
        At(document, row, 0).SetOutType(otCounter);
        SetText(At(document, row, 1), u"12,5"_s);
        SetText(At(document, row, 2), u"4"_s);
        At(document, row, 3).SetFormula(u"PREV[1]*PREV"_s);
        At(document, row, 4).SetFormula(u"PARENT.PREV.LAST+PREV"_s);
        At(document, row, 4).SetOutType(otMoney);
    }
}

void MakeRecords(TCell& row, const QStringList& values) {
    SetClusterKind(row, ckDown);
    for (const QString& value : values) {
        AppendRecord(row);
        SetText(row.FirstLeaf(), value);
    }
}

std::vector<int> Positions(const TCell& cell) {
    std::vector<int> positions;
    for (const auto& child : cell.Children())
        positions.push_back(child->Position());
    return positions;
}

} // namespace tessara::cells::test
