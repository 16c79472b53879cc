#include "cells/model/CellStream.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellReader.h"
#include "cells/model/CellStructure.h"
#include "cells/model/CellWriter.h"

namespace tessara::cells {

QByteArray WriteDocument(const TRoot& root, const TPrintLayout& layout) {
    TCellWriter writer;
    writer.WriteRoot(root, true);
    writer.WriteLayout(layout);
    return writer.Bytes();
}

TStoredDocument ReadDocument(const QByteArray& bytes) {
    TCellReader reader(bytes);
    return {reader.ReadRoot(), reader.ReadLayout(), reader.Position()};
}

TCopyBuffer CopyCell(const TCell& cell) {
    TCellDocument& document = cell.Document();
    document.CommitEdit();
    TCellWriter writer;
    if (cell.Parent())
        writer.WriteCopiedChild(cell);
    else
        writer.WriteRoot(document.Root(), false);
    return {writer.Bytes(), !cell.Parent()};
}

bool PasteCell(TCell& target, const TCopyBuffer& buffer) {
    if (buffer.Bytes.isEmpty() || buffer.HoldsRoot != !target.Parent())
        return false;
    TCellReader reader(buffer.Bytes);
    if (buffer.HoldsRoot) {
        target.Document().SetRoot(reader.ReadRoot());
    } else {
        auto [cell, size] = reader.ReadCopiedChild();
        ReplaceChild(target, std::move(cell), size);
    }
    return true;
}

} // namespace tessara::cells
