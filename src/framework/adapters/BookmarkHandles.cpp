#include "framework/adapters/BookmarkHandles.h"

#include <QPointer>

namespace tessara {
namespace {

struct TEntry {
    QPointer<const QObject> dataSet;
    TBookmark bookmark;
};

/// Far from the small numbers of record positions, so that one is not taken for the other.
constexpr int FirstHandle = 0x20000;

struct TBookmarkTable {
    QHash<int, TEntry> entries;
    int next = FirstHandle;
};

TBookmarkTable& Table() {
    static TBookmarkTable table;
    return table;
}

} // namespace

int NewBookmarkHandle(const TDataSet& dataSet, TBookmark bookmark) {
    TBookmarkTable& table = Table();
    if (table.next == std::numeric_limits<int>::max())
        throw Exception(u"Исчерпаны закладки"_s, HResult::OutOfMemory);
    // Entries of data sets that are gone are dropped on the way.
    if (table.entries.size() > 1024 && table.entries.size() % 1024 == 0)
        table.entries.removeIf([](const auto& entry) { return !entry.value().dataSet; });
    table.entries.insert(table.next, {&dataSet, bookmark});
    return table.next++;
}

std::optional<TBookmark> FindBookmark(int handle, const TDataSet& dataSet) {
    const auto found = Table().entries.constFind(handle);
    if (found == Table().entries.cend() || found->dataSet != &dataSet)
        return std::nullopt;
    return found->bookmark;
}

TBookmark RequireBookmark(int handle, const TDataSet& dataSet) {
    if (const std::optional<TBookmark> bookmark = FindBookmark(handle, dataSet))
        return *bookmark;
    throw Exception(u"Неверная закладка: %1"_s.arg(handle), HResult::InvalidArgument);
}

void FreeBookmarkHandle(int handle) {
    Table().entries.remove(handle);
}

} // namespace tessara
