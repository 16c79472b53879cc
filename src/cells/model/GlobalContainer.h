#pragma once

#include "platform/core/Event.h"

#include <QString>

#include <vector>

namespace tessara::cells {

class TCellDocument;

/// The open documents of the process, which formulas reach by the names of their roots.
class TGlobalContainer {
public:
    /// In the order in which they were opened.
    const std::vector<TCellDocument*>& Documents() const { return m_documents; }

    /// Letter case is ignored. Null when there is none.
    TCellDocument* FindDocument(QStringView rootName) const;

    /// The name itself when no document but `owner` has it, else the first free one of the name
    /// followed by 1, 2, 3...
    QString MakeUniqueName(const QString& name, const TCellDocument* owner) const;

    /// The document that was activated or opened last; null once it is closed.
    TCellDocument* Current() const { return m_current; }
    void SetCurrent(TCellDocument* document);

    void Register(TCellDocument& document);
    void Unregister(TCellDocument& document);

    /// Raised when a document becomes current, and when its names may have changed.
    Event<TCellDocument&> OnChange;
    void NotifyChange(TCellDocument& document) const;

private:
    std::vector<TCellDocument*> m_documents;
    TCellDocument* m_current = nullptr;
};

TGlobalContainer& GlobalContainer();

/// Has every open document repaint and raise OnRecalculate.
void RecalculateAll();

/// Whether views draw the boundaries of cells that have no borders.
bool ShowBoundaries();
void SetShowBoundaries(bool show);

} // namespace tessara::cells
