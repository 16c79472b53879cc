#include "cells/model/MarkedCell.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"

namespace tessara::cells {

bool TMarkedCell::IsMarked(const TCell& cell) const {
    return std::ranges::find(m_marks, &cell) != m_marks.end();
}

TCell* TMarkedCell::LastMarked() const {
    return m_marks.empty() ? nullptr : m_marks.back();
}

void TMarkedCell::Mark(TCell& cell) {
    if (IsMarked(cell))
        return;
    if (m_marks.empty()) {
        Data() = cell.Data();
        Data().ClusterKind = ckNone;
    }
    m_marks.push_back(&cell);
    cell.SetSelectionState(ssMarked);
}

void TMarkedCell::Toggle(TCell& cell) {
    if (std::erase(m_marks, &cell) > 0)
        cell.SetSelectionState(ssNone);
    else
        Mark(cell);
}

void TMarkedCell::StepTo(TCell& cell) {
    const bool stepsBack = m_marks.size() > 1 && m_marks[m_marks.size() - 2] == &cell;
    Toggle(stepsBack ? *m_marks.back() : cell);
}

void TMarkedCell::UnmarkWithin(const TCell& cell) {
    std::erase_if(m_marks, [&](const TCell* marked) { return cell.Contains(*marked); });
}

void TMarkedCell::ClearMarks() {
    for (TCell* cell : std::exchange(m_marks, {}))
        cell->SetSelectionState(ssNone);
}

bool TMarkedCell::ResizeMarked(TCell& sizingCell, QPoint point) {
    if (!IsMarked(sizingCell))
        return false;
    const auto leadingEdge = [](const TCell& cell) {
        const bool vertical = cell.StackedVertically();
        return std::pair(vertical, vertical ? cell.Edges().top() : cell.Edges().left());
    };
    const auto dragged = leadingEdge(sizingCell);
    bool moved = false;
    ForEachMarked([&](TCell& cell) {
        if (leadingEdge(cell) == dragged)
            moved |= MoveBoundary(cell, point);
    });
    return moved;
}

void TMarkedCell::ForEachMarked(const std::function<void(TCell&)>& change) {
    const TDocumentUpdate update(&m_document);
    for (TCell* cell : std::vector(m_marks)) {
        // A change of the structure may have freed a cell further on.
        if (std::ranges::find(m_marks, cell) != m_marks.end())
            change(*cell);
    }
}

template <typename T>
void TMarkedCell::SetEverywhere(T TCellData::*field, const T& value) {
    Data().*field = value;
    ForEachMarked([&](TCell& cell) {
        cell.Data().*field = value;
        cell.Changed();
    });
}

void TMarkedCell::SetName(const QString& name) {
    Data().Name = name;
    int place = 0;
    ForEachMarked([&](TCell& cell) {
        const QString numbered = name.isEmpty() ? name : name + u'\\' + QString::number(place++);
        if (!m_document.FindCell(CleanCellName(numbered)))
            cell.SetName(numbered);
    });
}

void TMarkedCell::SetFormula(const QString& formula) {
    SetEverywhere(&TCellData::Formula, formula);
}

void TMarkedCell::SetFormat(const QString& format) {
    Data().Format = format;
    ForEachMarked([&](TCell& cell) { cell.SetFormat(format); });
}

void TMarkedCell::SetOutType(TCellOutType type) {
    SetEverywhere(&TCellData::OutType, type);
}

void TMarkedCell::SetOrientation(TCellOrientation orientation) {
    SetEverywhere(&TCellData::Orientation, orientation);
}

void TMarkedCell::SetOutLines(TCellOutLines outLines) {
    TCell::SetOutLines(outLines);
    ForEachMarked([&](TCell& cell) { cell.SetOutLines(outLines); });
}

void TMarkedCell::IncludeOutLines(TCellOutLines outLines) {
    TCell::IncludeOutLines(outLines);
    ForEachMarked([&](TCell& cell) { cell.IncludeOutLines(outLines); });
}

void TMarkedCell::ExcludeOutLines(TCellOutLines outLines) {
    TCell::ExcludeOutLines(outLines);
    ForEachMarked([&](TCell& cell) { cell.ExcludeOutLines(outLines); });
}

void TMarkedCell::SetVertAlignment(TVertAlignment alignment) {
    SetEverywhere(&TCellData::VertAlignment, alignment);
}

void TMarkedCell::SetHorzAlignment(THorzAlignment alignment) {
    SetEverywhere(&TCellData::HorzAlignment, alignment);
}

void TMarkedCell::EditFont(const std::function<void(TCellFont&)>& edit) {
    edit(Data().Font);
    ForEachMarked([&](TCell& cell) { cell.EditFont(edit); });
}

void TMarkedCell::SetColor(const QColor& color) {
    TCell::SetColor(color);
    ForEachMarked([&](TCell& cell) { cell.SetColor(color); });
}

void TMarkedCell::SetTag(int tag) {
    SetEverywhere(&TCellData::Tag, tag);
}

void TMarkedCell::SetLink(const QString& link) {
    SetEverywhere(&TCellData::Link, link);
}

void TMarkedCell::SetLinkKind(TLinkKind kind) {
    SetEverywhere(&TCellData::LinkKind, kind);
}

void TMarkedCell::SetCellCount(int count) {
    ForEachMarked(CheckNotClustered);
    ForEachMarked([&](TCell& cell) { cell.SetCellCount(count); });
}

TCell* TMarkedCell::Delete(bool adjustNeighbour) {
    ForEachMarked(CheckNotMember);
    TCell* next = nullptr;
    ForEachMarked([&](TCell& cell) { next = cell.Delete(adjustNeighbour); });
    return next;
}

} // namespace tessara::cells
