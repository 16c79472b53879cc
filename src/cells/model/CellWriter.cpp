#include "cells/model/CellWriter.h"

#include "cells/model/StreamFormat.h"
#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"

#include <QBuffer>
#include <QScopedValueRollback>

namespace tessara::cells {

namespace {

int FlagsOf(const TCellData& data) {
    const std::pair<TBlock, bool> blocks[] = {
        {PictureBlock, !data.Brush.Picture.isNull()},
        {BordersBlock, data.Borders != TCellBorders()},
        {ClusterBlock, data.ClusterKind != ckNone},
        {MaskBlock, !data.Mask.isEmpty()},
        {EditingBlock, true},
        {LinkBlock, !data.Link.isEmpty()},
        {TabBlock, !data.Tab.isEmpty()},
        {TitleBlock, !data.Title.isEmpty()},
    };
    int flags = 0;
    for (const auto& [block, present] : blocks)
        flags |= present ? block : 0;
    for (const auto& [outLine, bit] : StoredOutLines)
        flags |= data.OutLines.testFlag(outLine) ? bit : 0;
    return flags;
}

bool FontsFitTable(const TCell& cell) {
    const auto fits = [](const TCellFont& font) { return font.Name.size() <= FontNameSize; };
    return fits(cell.Font()) && std::ranges::all_of(cell.Data().RichRuns, fits, &TRichRun::Font) &&
           std::ranges::all_of(cell.Children(),
                               [](const auto& child) { return FontsFitTable(*child); });
}

/// What could not be read back must not replace a file.
QScopedValueRollback<int> Nest(int& depth) {
    if (depth >= MaxNesting)
        throw EStreamError(u"Слишком глубокая вложенность ячеек"_s);
    return QScopedValueRollback(depth, depth + 1);
}

} // namespace

void TCellWriter::WriteRoot(const TRoot& root, bool fontTable) {
    m_usesFontTable = fontTable && FontsFitTable(root);
    for (const int value : {root.Edges().left(), 0, root.Width(), root.Height()})
        m_stream.PutInt(value);
    const qint64 offsetPosition = m_stream.Position();
    m_stream.PutWideInt(0);
    WriteCell(root);
    if (!m_usesFontTable)
        return;

    const qint64 tablePosition = m_stream.Position();
    m_stream.Seek(offsetPosition);
    m_stream.PutWideInt(static_cast<int>(tablePosition - offsetPosition));
    m_stream.Seek(tablePosition);
    m_stream.PutListBegin();
    for (const TCellFont& font : m_fonts)
        WriteFontRecord(font);
    m_stream.PutListEnd();
}

void TCellWriter::WriteLayout(const TPrintLayout& layout) {
    const TPageParameters& page = layout.PageParameters;
    const int flags = static_cast<int>(page.PrintOptions.toInt()) |
                      (page.Orientation == poLandscape ? LandscapeFlag : 0);
    for (const int value :
         {page.LeftBorder, page.RightBorder, page.TopBorder, page.BottomBorder, flags})
        m_stream.Write<qint32>(value);
    for (const QString& name : {layout.HeaderCell, layout.BodyCell, layout.FooterCell})
        m_stream.PutString(name);
}

void TCellWriter::WriteCopiedChild(const TCell& cell) {
    const int position = 0;
    for (const int value : {0, 0, cell.Width(), cell.Height(), position})
        m_stream.PutInt(value);
    WriteCell(cell);
}

void TCellWriter::WriteCell(const TCell& cell) {
    const auto nested = Nest(m_depth);
    const int flags = FlagsOf(cell.Data());
    WriteValues(cell.Data());
    m_stream.PutInt(flags);
    WriteLooks(cell.Data(), flags);
    m_stream.PutInt(cell.CellCount());
    for (const auto& child : cell.Children()) {
        m_stream.PutInt(child->Position());
        WriteCell(*child);
    }
    if (flags & ClusterBlock)
        WriteClusterBlock(cell);
    WriteExtras(cell.Data(), flags);
}

void TCellWriter::WriteValues(const TCellData& data) {
    m_stream.PutBool(data.Orientation == coVertical);
    for (const QString& text : {data.Text, data.Name, data.Formula, data.Format})
        m_stream.PutString(text);
    m_stream.PutInt(data.OutType);
    m_stream.PutInt(data.Aggregate);
    m_stream.PutInt(data.VertAlignment);
    m_stream.PutInt(data.HorzAlignment);
}

void TCellWriter::WriteLooks(const TCellData& data, int flags) {
    if (flags & BordersBlock) {
        for (const TCellBorder& border : data.Borders)
            WriteBorder(border);
    }
    WriteFont(data.Font);
    if (flags & RunsBlock)
        WriteRuns(data.RichRuns);
    m_stream.PutInt(EncodeColor(data.Brush.Color));
    m_stream.PutInt(data.Brush.Style);
    if (flags & PictureBlock)
        WritePicture(data.Brush.Picture);
}

void TCellWriter::WriteExtras(const TCellData& data, int flags) {
    if (flags & MaskBlock)
        m_stream.PutString(data.Mask);
    if (flags & PickListBlock)
        m_stream.PutString(JoinLines(data.PickList));
    m_stream.PutString(data.EditMask);
    m_stream.PutString(data.ControlClass);
    m_stream.PutInt(data.Tag);
    if (flags & LinkBlock) {
        m_stream.PutString(data.Link);
        m_stream.PutInt(data.LinkKind);
    }
    if (flags & TabBlock)
        m_stream.PutString(data.Tab);
    if (flags & TitleBlock)
        m_stream.PutString(data.Title);
}

void TCellWriter::WriteBorder(const TCellBorder& border) {
    m_stream.Write<quint8>(border.Style);
    m_stream.WriteBytes(QByteArray(BorderPadding, 0));
    m_stream.Write<qint32>(EncodeColor(border.Color));
    m_stream.Write<qint32>(border.Width);
}

void TCellWriter::WriteRuns(const TRichRuns& runs) {
    m_stream.PutListBegin();
    for (const TRichRun& run : runs) {
        m_stream.PutInt(FontRun);
        WriteFont(run.Font);
        m_stream.PutInt(run.Length);
    }
    m_stream.PutListEnd();
}

void TCellWriter::WritePicture(const QImage& picture) {
    QBuffer bitmap;
    if (!picture.save(&bitmap, "BMP"))
        throw EStreamError(u"Не удалось записать рисунок ячейки"_s);
    m_stream.PutInt(static_cast<int>(bitmap.size()));
    m_stream.WriteBytes(bitmap.data());
}

void TCellWriter::WriteFont(const TCellFont& font) {
    if (m_usesFontTable) {
        const auto index = std::ranges::find(m_fonts, font) - m_fonts.begin();
        if (index == std::ssize(m_fonts))
            m_fonts.push_back(font);
        return m_stream.PutInt(static_cast<int>(index));
    }
    m_stream.PutString(font.Name);
    m_stream.PutInt(font.Size);
    m_stream.PutInt(static_cast<int>(font.Style.toInt()));
    m_stream.PutInt(EncodeColor(font.Color));
    m_stream.PutInt(font.Charset);
    m_stream.PutInt(font.Pitch);
}

void TCellWriter::WriteFontRecord(const TCellFont& font) {
    m_stream.Write<quint8>(FontRecordMark);
    m_stream.Write<quint8>(static_cast<quint8>(font.Style.toInt()));
    m_stream.Write<quint8>(font.Charset);
    m_stream.Write<quint8>(font.Pitch);
    m_stream.Write<qint32>(font.Size);
    m_stream.Write<qint32>(EncodeColor(font.Color));
    m_stream.WriteBytes(ToWin1251(font.Name).leftJustified(FontNameSize, 0));
}

void TCellWriter::WriteClusterBlock(const TCell& cell) {
    m_stream.PutBool(cell.ClusterKind() == ckDown);
    m_stream.PutInt(cell.Data().RowSize);
    const TCluster* cluster = cell.Records.TopCluster.get();
    m_stream.PutBool(cluster != nullptr);
    if (cluster)
        WriteCluster(*cluster);
}

void TCellWriter::WriteCluster(const TCluster& cluster) {
    const auto nested = Nest(m_depth);
    const TDatum* data = cluster.IsTop() ? cluster.FindDatum() : nullptr;
    m_stream.PutBool(data != nullptr);
    if (data)
        WriteDatum(*data);
    m_stream.PutInt(cluster.Column());
    m_stream.PutListBegin();
    for (const auto& [name, child] : cluster.Children()) {
        m_stream.PutString(name);
        WriteCluster(*child);
    }
    m_stream.PutListEnd();
}

void TCellWriter::WriteDatum(const TDatum& datum) {
    const auto nested = Nest(m_depth);
    m_stream.PutInt(static_cast<int>(datum.Value.size()));
    m_stream.WriteBytes(ToWin1251(datum.Value));
    m_stream.PutListBegin();
    for (const auto& column : datum.Columns) {
        m_stream.PutBool(column.has_value());
        if (column)
            WriteColumn(*column);
    }
    m_stream.PutListEnd();
}

void TCellWriter::WriteColumn(const TDatum::TColumn& column) {
    m_stream.PutListBegin();
    for (const auto& item : column) {
        m_stream.PutBool(item != nullptr);
        if (item)
            WriteDatum(*item);
    }
    m_stream.PutListEnd();
}

} // namespace tessara::cells
