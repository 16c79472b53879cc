#pragma once

#include "cells/model/CellSelection.h"
#include "cells/model/CellStream.h"
#include "cells/model/CellView.h"
#include "platform/core/Event.h"
#include "platform/core/Files.h"

namespace tessara::cells {

/// An observer of a document, for those that cannot take one of its events for themselves.
struct TCellLink {
    Event<> OnUpdate; ///< after a batch of changes, such as one of the structure
    Event<TCell&> OnSelect;
};

/// One open cell document. It needs no window: TCellControl shows one.
class TCellDocument {
public:
    TCellDocument();
    ~TCellDocument();
    Q_DISABLE_COPY_MOVE(TCellDocument)

    /// Loading replaces the root, and with it every cell.
    TRoot& Root() const { return *m_root; }
    TCellSelection& Selection() { return m_selection; }

    TCell* FindCell(const QString& name) const;
    /// Like FindCell, but raises when there is none.
    TCell& CellByName(const QString& name) const;

    /// Makes this the document in which paths without a scope are looked up.
    void ActivateNames();
    /// Takes the document out of the open ones, for a window that closed but is deleted later:
    /// formulas no longer reach it and its root's name is free again. Destruction does it too.
    void Withdraw();

    const TPageParameters& PageParameters() const { return m_layout.PageParameters; }
    const QString& HeaderCell() const { return m_layout.HeaderCell; }
    const QString& FooterCell() const { return m_layout.FooterCell; }
    /// The name of the cell that is printed; the root's unless another was set.
    QString BodyCell() const;
    void SetPageParameters(const TPageParameters& parameters);
    void SetHeaderCell(const QString& name);
    void SetFooterCell(const QString& name);
    void SetBodyCell(const QString& name);
    bool IsHeaderCell(const TCell& cell) const;
    bool IsFooterCell(const TCell& cell) const;

    bool Modified() const { return m_modified; }
    /// Raises OnChange, whether or not the flag changes.
    void SetModified(bool modified);

    /// Between the two nothing is repainted and no OnChange is raised. See TDocumentUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }

    /// Commits an open edit first. Leaves the modified flag alone.
    QByteArray SaveToStream();

    /// Replaces the file only once the new one is complete. Leaves the modified flag alone.
    void SaveToFile(const QString& fileName, const SaveOptions& options = {});

    /// Returns how many bytes the document took, and leaves it not modified. After a failure the
    /// document is as it was.
    qsizetype LoadFromStream(const QByteArray& bytes);

    /// False, and nothing happens, when there is no such file.
    bool LoadFromFile(const QString& fileName);

    /// Takes a root that was read or built outside every document.
    void SetRoot(std::unique_ptr<TRoot> root);

    /// Repaints, and raises OnRecalculate.
    void Recalculate();

    void AddLink(TCellLink& link);
    void RemoveLink(TCellLink& link);

    Event<> OnChange;
    Event<> OnRecalculate;
    Event<TCell&> OnSelectCell;
    Event<TCell&, TCellRecordOperation> BeforeRecordOperation;
    Event<TCell&, TCellRecordOperation> AfterRecordOperation;

    /// Null for a document without a window.
    ICellView* View() const { return m_view; }
    void SetView(ICellView* view) { m_view = view; }
    void CommitEdit();

    /// How the tree and the selection report.
    void NotifyCell(TCellChange change);
    void NotifyLeaving(TCell& cell);
    void NotifySelected(TCell& cell);

private:
    void InstallRoot(std::unique_ptr<TRoot> root);
    void Repaint();

    std::unique_ptr<TRoot> m_root;
    TCellSelection m_selection{*this};
    TPrintLayout m_layout;
    bool m_modified = false;
    int m_updateCount = 0;
    bool m_changePending = false;
    ICellView* m_view = nullptr;
    std::vector<TCellLink*> m_links;
};

/// Makes the changes of a scope one update. Harmless without a document.
class TDocumentUpdate {
public:
    explicit TDocumentUpdate(TCellDocument* document);
    explicit TDocumentUpdate(const TCell& cell) : TDocumentUpdate(cell.FindDocument()) {}
    ~TDocumentUpdate() noexcept(false);
    Q_DISABLE_COPY_MOVE(TDocumentUpdate)

private:
    TCellDocument* m_document;
    int m_exceptions;
};

} // namespace tessara::cells
