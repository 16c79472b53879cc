#pragma once

#include "cells/model/Cell.h"
#include "cells/model/NameIndex.h"

namespace tessara::cells {

constexpr int MinRootExtent = 17;

/// The cell that holds all others. Its name is the document's name in formulas.
class TRoot : public TCell {
public:
    /// An undivided root of 300 x 200, named "Root".
    TRoot();

    /// A name that another open document has gets a number appended.
    void SetName(const QString& name) override;

    QRect Edges() const override { return m_edges; }
    void SetExtent(TCellOrientation axis, int extent) override;

    /// Keeps the left and top edges from going negative, and the size from going below the least.
    void SetBounds(const QRect& edges);

    /// Takes the edges as they are, and tells nobody.
    void StoreEdges(const QRect& edges) { m_edges = edges; }

    /// Removes the children, the text, the format, the formula and the records.
    void Reset();

    TNameIndex& Names() { return m_names; }

private:
    friend class TCellDocument;
    friend class TCellNode;

    TRoot* AsRoot() const override { return const_cast<TRoot*>(this); }
    void TakeUniqueName(const QString& requested);

    QRect m_edges;
    TNameIndex m_names;
    TCellDocument* m_document = nullptr;
    QString m_requestedName; ///< the name asked for, when it had to be numbered
};

} // namespace tessara::cells
