#pragma once

#include "cells/model/PageParameters.h"
#include "cells/model/Root.h"

/// The binary form of documents and copied cells; docs/cell-file-format.md describes it.
/// Readers raise for damaged data, and writers for text outside Windows-1251.
namespace tessara::cells {

/// What a file holds besides the cells.
struct TPrintLayout {
    TPageParameters PageParameters;
    QString HeaderCell;
    QString BodyCell;
    QString FooterCell;
};

struct TStoredDocument {
    std::unique_ptr<TRoot> Root; ///< in no document yet
    TPrintLayout Layout;
    qsizetype Size = 0; ///< the bytes that were read; more may follow them
};

QByteArray WriteDocument(const TRoot& root, const TPrintLayout& layout);
TStoredDocument ReadDocument(const QByteArray& bytes);

/// A copied cell. It outlives its document.
struct TCopyBuffer {
    QByteArray Bytes;
    bool HoldsRoot = false;
};

TCopyBuffer CopyCell(const TCell& cell);

/// Replaces `target`, which is freed, with the copy. A root goes only over a root and a child only
/// over a child; otherwise nothing happens and the result is false.
bool PasteCell(TCell& target, const TCopyBuffer& buffer);

} // namespace tessara::cells
