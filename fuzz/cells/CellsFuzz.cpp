#include "cells/model/CellDocument.h"
#include "cells/model/CellValues.h"
#include "platform/core/Errors.h"

using namespace tessara;
using namespace tessara::cells;

/// The input is a document; samples/invoice.cll is a good seed. One that loads must compute, and
/// must load again once saved.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TCellDocument document;
    try {
        document.LoadFromStream(QByteArrayView(data, size).toByteArray());
    } catch (const EStreamError&) {
        return 0; // A refusal is a proper answer to such input.
    }
    document.Root().ForEach([](TCell& cell) {
        GetText(cell);
        cell.Edges();
    });
    document.LoadFromStream(document.SaveToStream());
    return 0;
}
