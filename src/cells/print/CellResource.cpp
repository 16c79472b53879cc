#include "cells/print/CellResource.h"

#include "cells/package/Package.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

namespace tessara::cells {

namespace {

void CheckExists(const QString& fileName) {
    if (!FileExists(fileName))
        throw Exception(u"Файл \"%1\" не найден"_s.arg(fileName));
}

} // namespace

TCellResource::TCellResource() = default;
TCellResource::~TCellResource() = default;

QStringList TCellResource::Names() const {
    QStringList names;
    for (const auto& [name, document] : m_items)
        names << name;
    return names;
}

TCellDocument* TCellResource::Find(const QString& name) const {
    const auto found = std::ranges::find_if(
        m_items, [&](const auto& item) { return FoldCase(item.first) == FoldCase(name); });
    return found == m_items.end() ? nullptr : found->second.get();
}

void TCellResource::Clear() {
    while (!m_items.empty())
        m_items.pop_back(); // the last first
}

TCellDocument& TCellResource::Take(const QString& name) {
    if (TCellDocument* document = Find(name))
        return *document;
    auto document = std::make_unique<TCellDocument>();
    TCellDocument& made = *document;
    Put(name, std::move(document));
    return made;
}

void TCellResource::LoadResourceDocument(const QString& name, const QString& fileName) {
    if (fileName.isEmpty()) {
        Take(name);
        return;
    }
    CheckExists(fileName);
    const QByteArray bytes = ReadFile(fileName);
    const bool existed = Find(name) != nullptr;
    TCellDocument& document = Take(name);
    try {
        document.LoadFromStream(bytes);
    } catch (...) {
        if (!existed)
            Drop(&document);
        throw;
    }
}

void TCellResource::LoadResourcePackage(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    CheckExists(fileName);
    const QByteArray bytes = ReadFile(fileName);
    bool cleared = false;
    // Each entry is read into a document of its own, which joins the list once read whole: damage
    // further on keeps it, and a document cut short is never listed.
    std::unique_ptr<TCellDocument> reading;
    QString readingName;
    ReadPackage(
        bytes,
        [&](const TPackageEntry& entry) -> TCellDocument& {
            if (!cleared) { // only once the signature has been checked
                Clear();
                cleared = true;
            }
            reading = std::make_unique<TCellDocument>();
            readingName = entry.Name;
            return *reading;
        },
        [&] { Put(readingName, std::move(reading)); });
    if (!cleared)
        Clear();
}

void TCellResource::Put(const QString& name, std::unique_ptr<TCellDocument> document) {
    const auto found = std::ranges::find_if(
        m_items, [&](const auto& item) { return FoldCase(item.first) == FoldCase(name); });
    if (found != m_items.end()) {
        found->second = std::move(document);
        return;
    }
    const auto place = std::ranges::upper_bound(
        m_items, FoldCase(name), {}, [](const auto& item) { return FoldCase(item.first); });
    m_items.emplace(place, name, std::move(document));
}

void TCellResource::Drop(const TCellDocument* document) {
    std::erase_if(m_items, [&](const auto& item) { return item.second.get() == document; });
}

void TCellResource::SaveResourcePackage(const QString& fileName) const {
    std::vector<TPackageItem> items;
    for (const auto& [name, document] : m_items)
        items.push_back({{name, ResourceWindow}, document.get()});
    WritePackage(fileName, items);
}

} // namespace tessara::cells
