#include "cells/model/CellDocument.h"

#include "cells/model/CellLinks.h"
#include "cells/model/CellRecords.h"
#include "cells/model/GlobalContainer.h"
#include "cells/model/Recall.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace tessara::cells {

TCellDocument::TCellDocument() {
    InstallRoot(std::make_unique<TRoot>());
    GlobalContainer().Register(*this);
    m_selection.Select(m_root.get());
    ActivateNames();
}

TCellDocument::~TCellDocument() {
    Withdraw();
}

void TCellDocument::Withdraw() {
    GlobalContainer().Unregister(*this);
    ForgetValues();
    for (TCellDocument* other : GlobalContainer().Documents())
        other->Repaint();
}

TCell* TCellDocument::FindCell(const QString& name) const {
    return m_root->Names().Find(name);
}

TCell& TCellDocument::CellByName(const QString& name) const {
    if (TCell* cell = FindCell(name))
        return *cell;
    throw Exception(u"Ячейка с именем \"%1\" не найдена"_s.arg(name));
}

void TCellDocument::ActivateNames() {
    GlobalContainer().SetCurrent(this);
}

QString TCellDocument::BodyCell() const {
    const QString& body = m_layout.BodyCell;
    return body.isEmpty() || SameText(body, m_root->m_requestedName) ? m_root->Name() : body;
}

void TCellDocument::SetPageParameters(const TPageParameters& parameters) {
    m_layout.PageParameters = parameters;
    SetModified(true);
}

void TCellDocument::SetHeaderCell(const QString& name) {
    m_layout.HeaderCell = name;
    SetModified(true);
}

void TCellDocument::SetFooterCell(const QString& name) {
    m_layout.FooterCell = name;
    SetModified(true);
}

void TCellDocument::SetBodyCell(const QString& name) {
    m_layout.BodyCell = name;
    SetModified(true);
}

bool TCellDocument::IsHeaderCell(const TCell& cell) const {
    return !cell.Name().isEmpty() && cell.Name() == HeaderCell();
}

bool TCellDocument::IsFooterCell(const TCell& cell) const {
    return !cell.Name().isEmpty() && cell.Name() == FooterCell();
}

void TCellDocument::SetModified(bool modified) {
    m_modified = modified;
    if (IsUpdating())
        m_changePending = true;
    else
        Fire(OnChange);
}

void TCellDocument::BeginUpdate() {
    ++m_updateCount;
}

void TCellDocument::EndUpdate() {
    if (--m_updateCount > 0)
        return;
    m_selection.Current();
    RecalculateAll();
    for (TCellLink* link : std::vector(m_links))
        Fire(link->OnUpdate);
    GlobalContainer().NotifyChange(*this);
    if (std::exchange(m_changePending, false))
        Fire(OnChange);
}

QByteArray TCellDocument::SaveToStream() {
    CommitEdit();
    TPrintLayout layout = m_layout;
    if (!layout.BodyCell.isEmpty())
        layout.BodyCell = BodyCell();
    return WriteDocument(*m_root, layout);
}

void TCellDocument::SaveToFile(const QString& fileName, const SaveOptions& options) {
    SaveFile(fileName, SaveToStream(), options);
}

qsizetype TCellDocument::LoadFromStream(const QByteArray& bytes) {
    TStoredDocument stored = ReadDocument(bytes);
    const TDocumentUpdate update(this);
    m_layout = stored.Layout;
    SetRoot(std::move(stored.Root));
    SetModified(false);
    return stored.Size;
}

bool TCellDocument::LoadFromFile(const QString& fileName) {
    if (!FileExists(fileName))
        return false;
    try {
        LoadFromStream(ReadFile(fileName));
    } catch (const EStreamError& error) {
        // Several files may be opened at once: the message says which one is damaged.
        throw EStreamError(u"Не удалось прочитать \"%1\".\r\n%2"_s.arg(fileName, error.Message()));
    }
    return true;
}

void TCellDocument::SetRoot(std::unique_ptr<TRoot> root) {
    const TDocumentUpdate update(this);
    if (m_view)
        m_view->CellLeaving(*m_root);
    m_selection.Forget(*m_root);
    InstallRoot(std::move(root));
    ActivateNames();
    SetModified(true);
}

void TCellDocument::InstallRoot(std::unique_ptr<TRoot> root) {
    m_root = std::move(root);
    m_root->m_document = this;
    m_root->TakeUniqueName(m_root->Name());
    m_root->ForEach([this](TCell& cell) { m_root->Names().Add(cell); });
    ForgetValues();
    BindClusters(*m_root);
    ResolvePendingCells(*m_root);
    ForgetValues();
}

void TCellDocument::Recalculate() {
    if (IsUpdating())
        return;
    Repaint();
    Fire(OnRecalculate);
}

void TCellDocument::Repaint() {
    if (m_view && !IsUpdating())
        m_view->DocumentChanged();
}

void TCellDocument::AddLink(TCellLink& link) {
    m_links.push_back(&link);
}

void TCellDocument::RemoveLink(TCellLink& link) {
    std::erase(m_links, &link);
}

void TCellDocument::CommitEdit() {
    if (m_view)
        m_view->EndEdit(true);
}

void TCellDocument::NotifyCell(TCellChange change) {
    if (change == TCellChange::Bounds)
        Repaint();
    else if (!IsUpdating())
        RecalculateAll();
    if (change != TCellChange::Record)
        SetModified(true);
    else if (m_selection.Current().ClusterOwner())
        NotifySelected(m_selection.Current());
}

void TCellDocument::NotifyLeaving(TCell& cell) {
    if (m_view)
        m_view->CellLeaving(cell);
    m_selection.Forget(cell);
    cell.ForEach([this](const TCell& inner) { m_root->Names().Remove(inner); });
    ForgetValues();
}

void TCellDocument::NotifySelected(TCell& cell) {
    if (m_view)
        m_view->CellSelected(cell);
    for (TCellLink* link : std::vector(m_links))
        Fire(link->OnSelect, cell);
    Fire(OnSelectCell, cell);
}

TDocumentUpdate::TDocumentUpdate(TCellDocument* document)
    : m_document(document), m_exceptions(std::uncaught_exceptions()) {
    if (m_document)
        m_document->BeginUpdate();
}

TDocumentUpdate::~TDocumentUpdate() noexcept(false) {
    try {
        if (m_document)
            m_document->EndUpdate();
    } catch (const std::exception& error) {
        if (std::uncaught_exceptions() == m_exceptions)
            throw;
        AppLog().Error(ErrorText(error)); // the error that is already under way goes on
    }
}

} // namespace tessara::cells
