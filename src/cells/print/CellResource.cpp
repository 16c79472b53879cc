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
    const auto place = std::ranges::upper_bound(
        m_items, FoldCase(name), {}, [](const auto& item) { return FoldCase(item.first); });
    return *m_items.emplace(place, name, std::make_unique<TCellDocument>())->second;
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
    TCellDocument* added = nullptr; // made for the entry being read
    try {
        ReadPackage(bytes, [&](const TPackageEntry& entry) -> TCellDocument& {
            if (!cleared) { // only once the signature has been checked
                Clear();
                cleared = true;
            }
            added = Find(entry.Name) ? nullptr : &Take(entry.Name);
            return Take(entry.Name);
        });
    } catch (...) {
        Drop(added);
        throw;
    }
    if (!cleared)
        Clear();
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
