#include "editors/tileedit/CellAreas.h"

#include "cells/model/Cell.h"
#include "cells/model/Root.h"
#include "platform/core/Text.h"

namespace tessara::tileedit {

using cells::TCell;
using cells::TCellDocument;

TCell* FindAreaCell(TCellDocument& document, const QString& tab) {
    if (TCell* area = document.FindCell(CopyAreaName))
        return area->FindByTab(tab);
    return document.Root().FindByTab(tab);
}

void MarkCopyArea(TCellDocument& document, TCell& cell) {
    const cells::TDocumentUpdate update(&document);
    if (TCell* previous = document.FindCell(CopyAreaName); previous && previous != &cell)
        previous->SetName({});
    cell.SetName(CopyAreaName);
    cell.SetTab({});
    document.SetModified(true);
}

void MarkArea(TCellDocument& document, TCell& cell, const QString& tab) {
    const cells::TDocumentUpdate update(&document);
    if (TCell* previous = FindAreaCell(document, tab); previous && previous != &cell)
        previous->SetTab({});
    cell.SetTab(tab);
    document.SetModified(true);
}

TCell* FindColumnCell(TCellDocument& document, const QString& columnName) {
    TCell* row = FindAreaCell(document, TableRowTab);
    return row && !columnName.isEmpty() ? row->FindByTab(columnName) : nullptr;
}

QString ColumnCellNote(const TCell* cell) {
    if (!cell)
        return u"Ячейка не задана    "_s;
    QString note = cell->Name().isEmpty() ? u"(Без имени)"_s : cell->Name();
    if (!cell->Tab().isEmpty())
        note += u", "_s + cell->Tab();
    return note + u"  "_s;
}

namespace {

QString Replaced(const QString& text, const QString& find, const QString& replace) {
    return QString(text).replace(find, replace, Qt::CaseInsensitive);
}

bool ReplaceInCell(TCell& cell, const QString& find, const QString& replace) {
    bool changed = false;
    if (const QString format = cell.Format(); format.contains(find, Qt::CaseInsensitive)) {
        cell.SetFormat(Replaced(format, find, replace));
        changed = true;
    }
    if (cell.Formula().contains(find, Qt::CaseInsensitive)) {
        cell.SetFormula(Replaced(cell.Formula(), find, replace));
        changed = true;
    }
    if (cell.Tab().contains(find, Qt::CaseInsensitive)) {
        cell.SetTab(Replaced(cell.Tab(), find, replace));
        changed = true;
    }
    return changed;
}

} // namespace

int ReplaceInCells(TCellDocument& document, const QString& find, const QString& replace) {
    if (find.isEmpty())
        return 0;
    const cells::TDocumentUpdate update(&document);
    int changed = 0;
    // Children before their parent, with a stack of the cells still to finish: a deep tree
    // takes no stack of calls.
    TCell& root = document.Root();
    std::vector<std::pair<TCell*, int>> stack{{&root, 0}};
    while (!stack.empty()) {
        auto& [cell, next] = stack.back();
        if (next < cell->CellCount()) {
            TCell* child = cell->ChildAt(next++);
            stack.emplace_back(child, 0);
            continue;
        }
        TCell* done = cell;
        stack.pop_back();
        changed += ReplaceInCell(*done, find, replace) ? 1 : 0;
    }
    if (changed > 0)
        document.SetModified(true);
    return changed;
}

} // namespace tessara::tileedit
