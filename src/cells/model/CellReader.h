#pragma once

#include "cells/model/CellStream.h"
#include "cells/model/TaggedStream.h"

#include <QScopedValueRollback>

namespace tessara::cells {

/// Builds cells outside every document: their names are not listed, their members not bound.
class TCellReader {
public:
    explicit TCellReader(const QByteArray& bytes) : m_stream(bytes) {}

    qint64 Position() const { return m_stream.Position(); }

    std::unique_ptr<TRoot> ReadRoot();
    TPrintLayout ReadLayout();

    struct TCopiedChild {
        std::unique_ptr<TCell> Cell;
        QSize Size;
    };
    TCopiedChild ReadCopiedChild();

private:
    QScopedValueRollback<int> Nest();
    int ReadExtent();
    void ReadFontTable();
    void ReadCell(TCell& cell);
    std::unique_ptr<TCell> ReadChild();
    void ReadValues(TCellData& data);
    void ReadLooks(TCellData& data, int flags);
    void ReadExtras(TCellData& data, int flags);
    TCellBorder ReadBorder();
    TRichRuns ReadRuns(const TCellData& data);
    QImage ReadPicture();
    TCellFont ReadFont();
    TCellFont ReadFontRecord();
    void ReadClusterBlock(TCell& cell);
    std::unique_ptr<TCluster> ReadCluster();
    std::unique_ptr<TDatum> ReadDatum();
    TDatum::TColumn ReadColumn();

    template <typename Enum>
    Enum ReadEnum(Enum last) {
        return static_cast<Enum>(m_stream.TakeInt(0, last));
    }

    TTaggedStream m_stream;
    std::vector<TCellFont> m_fonts;
    int m_depth = 0;
    int m_offset = 0; ///< the sum of the positions of the cell being read and those around it
};

} // namespace tessara::cells
