#include "cells/model/CellReader.h"

#include "cells/model/StreamFormat.h"
#include "platform/core/Encoding.h"
#include "platform/core/Text.h"

namespace tessara::cells {

namespace {

TCellOutLines OutLinesOf(int flags) {
    TCellOutLines outLines;
    for (const auto& [outLine, bit] : StoredOutLines)
        outLines.setFlag(outLine, (flags & bit) != 0);
    return outLines;
}

TFontStyles StyleOf(int bits) {
    return TFontStyles::fromInt(bits & FontStyleMask);
}

TFontPitch PitchOf(int pitch) {
    return pitch == fpVariable || pitch == fpFixed ? static_cast<TFontPitch>(pitch) : fpDefault;
}

} // namespace

QScopedValueRollback<int> TCellReader::Nest() {
    if (m_depth >= MaxNesting)
        m_stream.Fail(u"слишком глубокая вложенность"_s);
    return QScopedValueRollback(m_depth, m_depth + 1);
}

int TCellReader::ReadExtent() {
    return m_stream.TakeInt(-MaxCellExtent, MaxCellExtent);
}

std::unique_ptr<TRoot> TCellReader::ReadRoot() {
    const QPoint origin{std::max(0, ReadExtent()), ReadExtent()};
    const QPoint size{ReadExtent(), ReadExtent()};
    const qint64 offsetPosition = m_stream.Position();
    const int tableOffset = m_stream.TakeInt();
    const qint64 bodyPosition = m_stream.Position();
    if (tableOffset > 0) {
        m_stream.Seek(offsetPosition + tableOffset);
        ReadFontTable();
    }
    const qint64 tableEnd = m_stream.Position();

    auto root = std::make_unique<TRoot>();
    root->StoreEdges({origin, origin + size});
    m_stream.Seek(bodyPosition);
    ReadCell(*root);
    if (tableOffset > 0)
        m_stream.Seek(tableEnd);
    return root;
}

TPrintLayout TCellReader::ReadLayout() {
    TPageParameters page;
    for (int* margin : {&page.LeftBorder, &page.RightBorder, &page.TopBorder, &page.BottomBorder})
        *margin = m_stream.Read<qint32>();
    const auto flags = m_stream.Read<qint32>();
    page.PrintOptions = TPrintOptions::fromInt(flags & PrintOptionsMask);
    page.Orientation = flags & LandscapeFlag ? poLandscape : poPortrait;
    return {page, m_stream.TakeString(), m_stream.TakeString(), m_stream.TakeString()};
}

TCellReader::TCopiedChild TCellReader::ReadCopiedChild() {
    [[maybe_unused]] const QPoint origin{ReadExtent(), ReadExtent()};
    const QSize size{ReadExtent(), ReadExtent()};
    return {ReadChild(), size};
}

void TCellReader::ReadFontTable() {
    m_stream.TakeListBegin();
    while (!m_stream.TakeListEnd())
        m_fonts.push_back(ReadFontRecord());
}

void TCellReader::ReadCell(TCell& cell) {
    const auto nested = Nest();
    TCellData& data = cell.Data();
    ReadValues(data);
    const int flags = m_stream.TakeInt();
    data.OutLines = OutLinesOf(flags);
    ReadLooks(data, flags);
    const int count = m_stream.TakeInt(0, m_stream.Remaining());
    for (int index = 0; index < count; ++index)
        cell.InsertChild(index, ReadChild());
    if (flags & ClusterBlock)
        ReadClusterBlock(cell);
    ReadExtras(data, flags);
}

std::unique_ptr<TCell> TCellReader::ReadChild() {
    auto child = std::make_unique<TCell>();
    child->Data().Position = m_stream.TakeInt(0, 2 * MaxCellExtent - m_offset);
    const QScopedValueRollback offset(m_offset, m_offset + child->Position());
    ReadCell(*child);
    return child;
}

void TCellReader::ReadValues(TCellData& data) {
    data.Orientation = m_stream.TakeBool() ? coVertical : coHorizontal;
    for (QString* text : {&data.Text, &data.Name, &data.Formula, &data.Format})
        *text = m_stream.TakeString();
    data.OutType = ReadEnum(otCalcMoneyDot);
    data.Aggregate = ReadEnum(agCntChild);
    data.VertAlignment = ReadEnum(vaCenter);
    data.HorzAlignment = ReadEnum(haCenter);
}

void TCellReader::ReadLooks(TCellData& data, int flags) {
    if (flags & BordersBlock) {
        for (TCellBorder& border : data.Borders)
            border = ReadBorder();
    }
    data.Font = ReadFont();
    if (flags & RunsBlock)
        data.RichRuns = ReadRuns(data);
    data.Brush.Color = DecodeColor(m_stream.TakeInt());
    data.Brush.Style = m_stream.TakeInt();
    if (flags & PictureBlock)
        data.Brush.Picture = ReadPicture();
}

void TCellReader::ReadExtras(TCellData& data, int flags) {
    if (flags & MaskBlock)
        data.Mask = m_stream.TakeString();
    if (flags & PickListBlock)
        data.PickList = SplitLines(m_stream.TakeString());
    if (flags & EditingBlock) {
        data.EditMask = m_stream.TakeString();
        data.ControlClass = m_stream.TakeString();
        data.Tag = m_stream.TakeInt();
    }
    if (flags & LinkBlock) {
        data.Link = m_stream.TakeString();
        data.LinkKind = ReadEnum(lkCondition);
    }
    if (flags & TabBlock)
        data.Tab = m_stream.TakeString();
    if (flags & TitleBlock)
        data.Title = m_stream.TakeString();
}

TCellBorder TCellReader::ReadBorder() {
    const auto style = m_stream.Read<quint8>();
    m_stream.ReadBytes(BorderPadding);
    return {style <= lsDotted ? static_cast<TBorderStyle>(style) : lsSolid,
            DecodeColor(m_stream.Read<qint32>()),
            std::clamp(m_stream.Read<qint32>(), 0, MaxBorderWidth)};
}

TRichRuns TCellReader::ReadRuns(const TCellData& data) {
    TRichRuns runs;
    TCellFont font = data.Font;
    qsizetype uncovered = data.Format.size();
    m_stream.TakeListBegin();
    while (!m_stream.TakeListEnd()) {
        const int kind = m_stream.TakeInt(0, std::numeric_limits<quint8>::max());
        if (kind == FontRun)
            font = ReadFont();
        else if (kind == ColorRun)
            font.Color = DecodeColor(m_stream.TakeInt());
        else if (kind == OtherValueRun)
            m_stream.TakeInt();
        const int length = m_stream.TakeInt(0, uncovered);
        uncovered -= length;
        if (length > 0)
            runs.push_back({font, length});
    }
    return runs;
}

QImage TCellReader::ReadPicture() {
    const QByteArray bitmap = m_stream.TakeBytes();
    if (bitmap.isEmpty())
        return {};
    const QImage picture = QImage::fromData(bitmap, "BMP");
    if (picture.isNull())
        m_stream.Fail(u"повреждён рисунок ячейки"_s);
    return picture;
}

TCellFont TCellReader::ReadFont() {
    if (!m_fonts.empty())
        return m_fonts[m_stream.TakeInt(0, std::ssize(m_fonts) - 1)];
    return {.Name = m_stream.TakeString(),
            .Size = m_stream.TakeInt(),
            .Style = StyleOf(m_stream.TakeInt()),
            .Color = DecodeColor(m_stream.TakeInt()),
            .Charset = static_cast<quint8>(m_stream.TakeInt()),
            .Pitch = PitchOf(m_stream.TakeInt())};
}

TCellFont TCellReader::ReadFontRecord() {
    if (m_stream.Read<quint8>() != FontRecordMark)
        m_stream.Fail(u"повреждена таблица шрифтов"_s);
    TCellFont font;
    font.Style = StyleOf(m_stream.Read<quint8>());
    font.Charset = m_stream.Read<quint8>();
    font.Pitch = PitchOf(m_stream.Read<quint8>());
    font.Size = m_stream.Read<qint32>();
    font.Color = DecodeColor(m_stream.Read<qint32>());
    font.Name = FromWin1251(m_stream.ReadBytes(FontNameSize).split(0).first());
    return font;
}

void TCellReader::ReadClusterBlock(TCell& cell) {
    cell.Data().ClusterKind = m_stream.TakeBool() ? ckDown : ckRight;
    cell.Data().RowSize = ReadExtent();
    if (m_stream.TakeBool())
        cell.Records.TopCluster = ReadCluster();
}

std::unique_ptr<TCluster> TCellReader::ReadCluster() {
    const auto nested = Nest();
    auto cluster = std::make_unique<TCluster>(m_stream.TakeBool() ? ReadDatum() : nullptr);
    m_stream.TakeInt(); // the column, which follows from the place in the parent's list
    m_stream.TakeListBegin();
    while (!m_stream.TakeListEnd()) {
        const QString name = m_stream.TakeString();
        cluster->AddChild(name, ReadCluster());
    }
    return cluster;
}

std::unique_ptr<TDatum> TCellReader::ReadDatum() {
    const auto nested = Nest();
    auto datum = std::make_unique<TDatum>();
    datum->Value = FromWin1251(m_stream.TakeBytes());
    m_stream.TakeListBegin();
    while (!m_stream.TakeListEnd()) {
        auto& column = datum->Columns.emplace_back();
        if (m_stream.TakeBool())
            column = ReadColumn();
    }
    return datum;
}

TDatum::TColumn TCellReader::ReadColumn() {
    TDatum::TColumn column;
    m_stream.TakeListBegin();
    while (!m_stream.TakeListEnd())
        column.push_back(m_stream.TakeBool() ? ReadDatum() : nullptr);
    return column;
}

} // namespace tessara::cells
