#pragma once

#include "cells/model/Cell.h"

namespace tessara::cells {

/// Stands for all marked cells at once. It reads as the first of them, and passes what its virtual
/// setters are given on to each; any other write stays with it. It is part of no tree.
class TMarkedCell : public TCell {
public:
    explicit TMarkedCell(TCellDocument& document) : m_document(document) {}

    const std::vector<TCell*>& Marks() const { return m_marks; }
    bool HasMarks() const { return !m_marks.empty(); }
    bool IsMarked(const TCell& cell) const;
    TCell* LastMarked() const;

    void Mark(TCell& cell);
    void Toggle(TCell& cell);

    /// Like Toggle, but a step back onto the cell marked before takes back the last mark.
    void StepTo(TCell& cell);

    /// Unmarks the cell and everything inside it.
    void UnmarkWithin(const TCell& cell);
    void ClearMarks();

    /// Drags the leading edge of `sizingCell` and those of the marked cells in line with it.
    /// False when it is not marked or no edge moved.
    bool ResizeMarked(TCell& sizingCell, QPoint point);

    /// Names the cells `name\0`, `name\1`...; one whose new name is in use keeps its old one.
    void SetName(const QString& name) override;
    void SetFormula(const QString& formula) override;
    void SetFormat(const QString& format) override;
    void SetOutType(TCellOutType type) override;
    void SetOrientation(TCellOrientation orientation) override;
    void SetOutLines(TCellOutLines outLines) override;
    void IncludeOutLines(TCellOutLines outLines) override;
    void ExcludeOutLines(TCellOutLines outLines) override;
    void SetVertAlignment(TVertAlignment alignment) override;
    void SetHorzAlignment(THorzAlignment alignment) override;
    void EditFont(const std::function<void(TCellFont&)>& edit) override;
    void SetColor(const QColor& color) override;
    void SetTag(int tag) override;
    void SetLink(const QString& link) override;
    void SetLinkKind(TLinkKind kind) override;
    void SetCellCount(int count) override;
    TCell* Delete(bool adjustNeighbour) override;

private:
    void ForEachMarked(const std::function<void(TCell&)>& change);
    template <typename T>
    void SetEverywhere(T TCellData::*field, const T& value);

    TCellDocument& m_document;
    std::vector<TCell*> m_marks;
};

} // namespace tessara::cells
