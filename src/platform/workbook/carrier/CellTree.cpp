#include "platform/workbook/carrier/CellTree.h"

#include "platform/core/Text.h"
#include "platform/workbook/Sheet.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessara::workbook {
namespace {

/// At 96 pixels to the inch.
constexpr int TwipsPerPixel = 15;
/// The width of a digit of the default font, in pixels.
constexpr int DigitPixels = 7;

struct TLeaf {
    Ref<ICell> cell;
    QString shown; ///< the text, of the leaf's own record in a cluster
    int left, top, right, bottom;
};

void CollectLeaves(ICell& cell, std::vector<TLeaf>& leaves);

/// The rows of a data cluster that fit into the cluster cell, each with its own record. The
/// members show the current record wherever the cell has scrolled to, so each row is moved to
/// its place below the one before; the current record is set back at the end.
void CollectRecords(ICell& cluster, std::vector<TLeaf>& leaves) {
    const bool across = cluster.GetOrientation() != 0; // records follow each other to the right
    const Ref<ICell> member = cluster.GetFirstChild();
    const int rowSize =
        across ? member->GetRight() - member->GetLeft() : member->GetBottom() - member->GetTop();
    const int extent =
        across ? cluster.GetRight() - cluster.GetLeft() : cluster.GetBottom() - cluster.GetTop();
    const int rows = rowSize > 0 ? std::min(cluster.GetRecordCount(), extent / rowSize) : 1;
    const int current = cluster.GetRecordIndex();
    for (int record = 0; record < rows; ++record) {
        cluster.SetRecordIndex(record);
        const size_t first = leaves.size();
        for (int i = 0; i < cluster.GetCellCount(); ++i)
            CollectLeaves(*cluster.GetCell(i), leaves);
        const int shift =
            record * rowSize - (across ? cluster.GetFirstChild()->GetLeft() - cluster.GetLeft()
                                       : cluster.GetFirstChild()->GetTop() - cluster.GetTop());
        for (size_t i = first; i < leaves.size(); ++i) {
            TLeaf& leaf = leaves[i];
            (across ? leaf.left : leaf.top) += shift;
            (across ? leaf.right : leaf.bottom) += shift;
        }
    }
    cluster.SetRecordIndex(current);
}

void CollectLeaves(ICell& cell, std::vector<TLeaf>& leaves) {
    const int count = cell.GetCellCount();
    if (count > 0 && cell.GetRecordCount() > 0 && cell.GetFirstChild()->GetCellCount() == 0) {
        CollectRecords(cell, leaves);
        return;
    }
    if (count == 0) {
        if (cell.GetRight() > cell.GetLeft() && cell.GetBottom() > cell.GetTop())
            leaves.push_back({Ref<ICell>(&cell), cell.GetText(), cell.GetLeft(), cell.GetTop(),
                              cell.GetRight(), cell.GetBottom()});
        return;
    }
    for (int i = 0; i < count; ++i)
        CollectLeaves(*cell.GetCell(i), leaves);
}

/// The sorted edges; line n of the sheet lies between edges n - 1 and n.
std::vector<int> EdgesOf(const std::vector<TLeaf>& leaves, int TLeaf::*first, int TLeaf::*last) {
    std::vector<int> edges;
    for (const TLeaf& leaf : leaves) {
        edges.push_back(leaf.*first);
        edges.push_back(leaf.*last);
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

int LineOf(const std::vector<int>& edges, int edge) {
    return static_cast<int>(std::ranges::lower_bound(edges, edge) - edges.begin());
}

LineStyle StyleOf(int borderType) {
    switch (borderType) {
    case ICell::btDotted:
        return LineStyle::Dotted;
    case ICell::btDashed:
        return LineStyle::Dashed;
    case ICell::btSolid2:
        return LineStyle::Medium;
    case ICell::btSolid3:
        return LineStyle::Thick;
    default:
        return LineStyle::Thin;
    }
}

TCellFormat FormatOf(ICell& cell) {
    TCellFormat format;
    format.font.name = cell.GetFontProperty(ICell::fiName).ToString();
    format.font.height = cell.GetFontProperty(ICell::fiSize).ToInt() * TwipsPerPoint;
    const int color = cell.GetFontProperty(ICell::fiColor).ToInt();
    format.font.color = color == 0 ? AutoColor : color;
    const int style = cell.GetFontProperty(ICell::fiStyle).ToInt();
    format.font.bold = (style & ICell::fsBold) != 0;
    format.font.italic = (style & ICell::fsItalic) != 0;
    format.font.underline = (style & ICell::fsUnderline) != 0;
    format.font.strikeOut = (style & ICell::fsStrikeOut) != 0;
    format.horzAlign = std::array{HorzAlign::Left, HorzAlign::Right,
                                  HorzAlign::Center}[std::clamp(cell.GetHorzAlignment(), 0, 2)];
    format.vertAlign = std::array{VertAlign::Top, VertAlign::Bottom,
                                  VertAlign::Center}[std::clamp(cell.GetVertAlignment(), 0, 2)];
    const int outLines = cell.GetOutLines();
    format.wrap = (outLines & ICell::olWordBreak) != 0;
    constexpr std::array drawn{ICell::olLeft, ICell::olRight, ICell::olTop, ICell::olBottom};
    constexpr std::array sides{LeftSide, RightSide, TopSide, BottomSide};
    for (int side = ICell::sdLeft; side <= ICell::sdBottom; ++side) {
        if ((outLines & drawn[side]) != 0)
            format.borders[sides[side]] = {StyleOf(cell.GetBorderType(side)),
                                           cell.GetBorderColor(side)};
    }
    const int fill = cell.GetColor() & 0xFFFFFF;
    if (fill != 0xFFFFFF)
        format.fill = fill;
    return format;
}

} // namespace

std::optional<TShownNumber> NumberOfText(const QString& text) {
    static const QRegularExpression number(
        uR"(^[-+]?(?:0|[1-9][0-9 \x{00A0}]*)?(?:[.,]([0-9]+))?([eE][-+]?[0-9]+)?$)"_s);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!trimmed.contains(QRegularExpression(u"[0-9]"_s)) || !match.hasMatch())
        return std::nullopt;
    QString plain = trimmed;
    plain.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (match.hasCaptured(2))
        return TShownNumber{value, u"General"_s};
    const bool grouped = trimmed.contains(u' ') || trimmed.contains(QChar(0x00A0));
    const qsizetype decimals = match.captured(1).size();
    return TShownNumber{value, (grouped ? u"#,##0"_s : u"0"_s) +
                                   (decimals > 0 ? u"."_s + QString(decimals, u'0') : QString())};
}

void AssignCellTree(TSheet& sheet, ICell& root) {
    std::vector<TLeaf> leaves;
    CollectLeaves(root, leaves);
    const std::vector<int> columns = EdgesOf(leaves, &TLeaf::left, &TLeaf::right);
    const std::vector<int> rows = EdgesOf(leaves, &TLeaf::top, &TLeaf::bottom);
    for (size_t i = 1; i < columns.size(); ++i)
        sheet.Cols().SetSize(static_cast<int>(i),
                             (columns[i] - columns[i - 1]) * 256 / DigitPixels);
    for (size_t i = 1; i < rows.size(); ++i)
        sheet.Rows().SetSize(static_cast<int>(i), (rows[i] - rows[i - 1]) * TwipsPerPixel);
    for (const TLeaf& leaf : leaves) {
        const TCellRange range{LineOf(rows, leaf.top) + 1, LineOf(columns, leaf.left) + 1,
                               LineOf(rows, leaf.bottom), LineOf(columns, leaf.right)};
        sheet.SetFormat(range, FormatOf(*leaf.cell));
        if (range.top != range.bottom || range.left != range.right)
            sheet.Merges().Add(range);
        const QString& text = leaf.shown;
        if (const std::optional<TShownNumber> number = NumberOfText(text)) {
            sheet.SetValue(range.TopLeft(), number->value);
            if (number->format != u"0" && number->format != u"General") {
                TCellFormat format = sheet.Format(range.TopLeft());
                format.numberFormat = number->format;
                sheet.SetFormat(range, format);
            }
        } else if (!text.isEmpty())
            sheet.SetValue(range.TopLeft(), text);
    }
}

} // namespace tessara::workbook
