#pragma once

#include "cells/model/CellStream.h"
#include "cells/model/TaggedStream.h"

namespace tessara::cells {

class TCellWriter {
public:
    const QByteArray& Bytes() const { return m_stream.Bytes(); }

    /// Without `fontTable`, and when a font's name is too long for the table, each cell carries its
    /// own fonts.
    void WriteRoot(const TRoot& root, bool fontTable);
    void WriteLayout(const TPrintLayout& layout);

    /// A child with its size, as the copy buffer holds it.
    void WriteCopiedChild(const TCell& cell);

private:
    void WriteCell(const TCell& cell);
    void WriteValues(const TCellData& data);
    void WriteLooks(const TCellData& data, int flags);
    void WriteExtras(const TCellData& data, int flags);
    void WriteBorder(const TCellBorder& border);
    void WriteRuns(const TRichRuns& runs);
    void WritePicture(const QImage& picture);
    void WriteFont(const TCellFont& font);
    void WriteFontRecord(const TCellFont& font);
    void WriteClusterBlock(const TCell& cell);
    void WriteCluster(const TCluster& cluster);
    void WriteDatum(const TDatum& datum);
    void WriteColumn(const TDatum::TColumn& column);

    TTaggedStream m_stream;
    bool m_usesFontTable = false;
    std::vector<TCellFont> m_fonts;
    int m_depth = 0;
};

} // namespace tessara::cells
