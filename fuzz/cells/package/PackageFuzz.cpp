#include "cells/package/Package.h"
#include "platform/core/Errors.h"

#include <deque>

using namespace tessara;
using namespace tessara::cells;

namespace {

/// Reads `bytes` into new documents, as the main window does; answers the items read whole.
std::vector<TPackageItem> Read(const QByteArray& bytes, std::deque<TCellDocument>& documents) {
    std::vector<TPackageItem> items;
    TPackageEntry reading;
    try {
        ReadPackage(
            bytes,
            [&](const TPackageEntry& entry) -> TCellDocument& {
                reading = entry;
                return documents.emplace_back();
            },
            [&] {
                items.push_back({reading, &documents.back()});
            });
    } catch (const Exception&) {
        // A damaged package keeps the documents read before the damage.
    }
    return items;
}

} // namespace

/// The input is a package file. What was read whole must be written again, and read back to as
/// many documents with the same names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::deque<TCellDocument> documents, again;
    const std::vector<TPackageItem> items =
        Read(QByteArrayView(data, size).toByteArray(), documents);
    QByteArray written;
    try {
        written = PackageBytes(items);
    } catch (const Exception&) {
        return 0; // a name that the code page cannot hold is refused
    }
    const std::vector<TPackageItem> read = Read(written, again);
    if (read.size() != items.size())
        std::abort();
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i].Entry.Name != items[i].Entry.Name ||
            read[i].Entry.Window != items[i].Entry.Window)
            std::abort();
    return 0;
}
