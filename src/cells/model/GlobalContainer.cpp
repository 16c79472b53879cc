#include "cells/model/GlobalContainer.h"

#include "cells/model/CellDocument.h"
#include "platform/core/Text.h"

namespace tessara::cells {

namespace {

bool showBoundaries = false;

/// Handlers may open and close documents meanwhile.
bool IsOpen(const TCellDocument* document) {
    const auto& documents = GlobalContainer().Documents();
    return std::ranges::find(documents, document) != documents.end();
}

} // namespace

TCellDocument* TGlobalContainer::FindDocument(QStringView rootName) const {
    const auto found = std::ranges::find_if(m_documents, [&](const TCellDocument* document) {
        return !rootName.isEmpty() && SameText(document->Root().Name(), rootName);
    });
    return found == m_documents.end() ? nullptr : *found;
}

QString TGlobalContainer::MakeUniqueName(const QString& name, const TCellDocument* owner) const {
    const auto isTaken = [&](const QString& candidate) {
        return !candidate.isEmpty() &&
               std::ranges::any_of(m_documents, [&](const TCellDocument* document) {
                   return document != owner && SameText(document->Root().Name(), candidate);
               });
    };
    QString unique = name;
    for (int number = 1; isTaken(unique); ++number)
        unique = name + QString::number(number);
    return unique;
}

void TGlobalContainer::SetCurrent(TCellDocument* document) {
    if (document && !IsOpen(document)) // withdrawn, and about to go
        return;
    if (std::exchange(m_current, document) != document && document)
        NotifyChange(*document);
}

void TGlobalContainer::Register(TCellDocument& document) {
    m_documents.push_back(&document);
}

void TGlobalContainer::Unregister(TCellDocument& document) {
    std::erase(m_documents, &document);
    if (m_current == &document)
        m_current = nullptr;
}

void TGlobalContainer::NotifyChange(TCellDocument& document) const {
    Fire(OnChange, document);
}

TGlobalContainer& GlobalContainer() {
    static TGlobalContainer container;
    return container;
}

void RecalculateAll() {
    for (TCellDocument* document : std::vector(GlobalContainer().Documents())) {
        if (IsOpen(document))
            document->Recalculate();
    }
}

bool ShowBoundaries() {
    return showBoundaries;
}

void SetShowBoundaries(bool show) {
    showBoundaries = show;
    RecalculateAll();
}

} // namespace tessara::cells
