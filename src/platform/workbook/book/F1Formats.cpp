#include "platform/core/Errors.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/book/F1CellFormat.h"

#include <map>

namespace tessara::workbook {

namespace {

[[noreturn]] void FailValue(const QString& what, int value) {
    throw Exception(u"Недопустимое значение (%1): %2"_s.arg(what).arg(value),
                    HResult::InvalidArgument);
}

void CheckSide(int side) {
    if (side < 0 || side >= SideCount)
        FailValue(u"сторона рамки"_s, side);
}

void CheckColor(int color) {
    if (color < 0 || color > 0xFFFFFF)
        FailValue(u"цвет"_s, color);
}

int ShownColor(Color color) {
    return color == AutoColor ? 0 : color;
}

/// The cell format's sides, numbered as IF1CellFormat numbers them.
Side ModelSide(int side) {
    static constexpr Side sides[]{LeftSide, RightSide, TopSide, BottomSide};
    return sides[side];
}

} // namespace

int TF1CellFormat::HorizontalAlignment() const {
    return static_cast<int>(m_format.horzAlign) + 1;
}

void TF1CellFormat::SetHorizontalAlignment(int code) {
    if (code < F1HAlign::General || code > static_cast<int>(HorzAlign::Distributed) + 1)
        FailValue(u"выравнивание по горизонтали"_s, code);
    m_format.horzAlign = static_cast<HorzAlign>(code - 1);
    m_changed.set(HorzAlignAttr);
}

int TF1CellFormat::VerticalAlignment() const {
    return static_cast<int>(m_format.vertAlign) + 1;
}

void TF1CellFormat::SetVerticalAlignment(int code) {
    if (code < F1VAlign::Top || code > static_cast<int>(VertAlign::Distributed) + 1)
        FailValue(u"выравнивание по вертикали"_s, code);
    m_format.vertAlign = static_cast<VertAlign>(code - 1);
    m_changed.set(VertAlignAttr);
}

void TF1CellFormat::SetWordWrap(bool on) {
    m_format.wrap = on;
    m_changed.set(WrapAttr);
}

int TF1CellFormat::BorderStyle(int side) const {
    CheckSide(side);
    return static_cast<int>(m_format.borders[ModelSide(side)].style);
}

void TF1CellFormat::SetBorderStyle(int side, int style) {
    CheckSide(side);
    if (style < 0 || style > static_cast<int>(LineStyle::SlantedDashDot))
        FailValue(u"вид линии"_s, style);
    m_format.borders[ModelSide(side)].style = static_cast<LineStyle>(style);
    m_changed.set(BorderStyleAttr + static_cast<int>(ModelSide(side)));
}

int TF1CellFormat::BorderColor(int side) const {
    CheckSide(side);
    return ShownColor(m_format.borders[ModelSide(side)].color);
}

void TF1CellFormat::SetBorderColor(int side, int color) {
    CheckSide(side);
    CheckColor(color);
    m_format.borders[ModelSide(side)].color = color;
    m_changed.set(BorderColorAttr + static_cast<int>(ModelSide(side)));
}

void TF1CellFormat::SetFontName(const QString& name) {
    if (name.trimmed().isEmpty())
        throw Exception(u"Не задано имя шрифта"_s, HResult::InvalidArgument);
    m_format.font.name = name.trimmed();
    m_changed.set(FontNameAttr);
}

void TF1CellFormat::SetFontSize(int size) {
    if (size < 1 || size > 409)
        FailValue(u"размер шрифта"_s, size);
    m_format.font.height = size * TwipsPerPoint;
    m_changed.set(FontSizeAttr);
}

void TF1CellFormat::SetFontBold(bool on) {
    m_format.font.bold = on;
    m_changed.set(BoldAttr);
}

void TF1CellFormat::SetFontItalic(bool on) {
    m_format.font.italic = on;
    m_changed.set(ItalicAttr);
}

void TF1CellFormat::SetFontUnderline(bool on) {
    m_format.font.underline = on;
    m_changed.set(UnderlineAttr);
}

void TF1CellFormat::SetFontStrikeout(bool on) {
    m_format.font.strikeOut = on;
    m_changed.set(StrikeoutAttr);
}

int TF1CellFormat::FontColor() const {
    return ShownColor(m_format.font.color);
}

void TF1CellFormat::SetFontColor(int color) {
    CheckColor(color);
    m_format.font.color = color;
    m_changed.set(FontColorAttr);
}

void TF1CellFormat::SetMergeCells(bool on) {
    m_merged = on;
    m_changed.set(MergeAttr);
}

void TF1CellFormat::SetPatternStyle(int style) {
    if (style < 0 || style > 1)
        FailValue(u"узор"_s, style);
    if (style == 0 && m_format.fill != AutoColor)
        m_pattern = m_format.fill;
    m_format.fill = style == 0 ? AutoColor : m_pattern;
    m_changed.set(FillAttr);
}

int TF1CellFormat::PatternFgColor() const {
    return m_format.fill == AutoColor ? m_pattern : m_format.fill;
}

void TF1CellFormat::SetPatternFgColor(int color) {
    CheckColor(color);
    m_pattern = color;
    if (m_format.fill != AutoColor) {
        m_format.fill = color;
        m_changed.set(FillAttr);
    }
}

void TF1CellFormat::SetNumberFormat(const QString& mask) {
    TNumberFormat check(mask.isEmpty() ? u"General"_s : mask);
    m_format.numberFormat = mask.isEmpty() ? u"General"_s : mask;
    m_changed.set(NumberFormatAttr);
}

void TF1CellFormat::ApplyTo(TCellFormat& target) const {
    const auto take = [&](Attribute attribute, auto member) {
        if (m_changed.test(attribute))
            target.*member = m_format.*member;
    };
    take(HorzAlignAttr, &TCellFormat::horzAlign);
    take(VertAlignAttr, &TCellFormat::vertAlign);
    take(WrapAttr, &TCellFormat::wrap);
    take(FillAttr, &TCellFormat::fill);
    take(NumberFormatAttr, &TCellFormat::numberFormat);
    for (int side = 0; side < SideCount; ++side) {
        if (m_changed.test(BorderStyleAttr + side))
            target.borders[side].style = m_format.borders[side].style;
        if (m_changed.test(BorderColorAttr + side))
            target.borders[side].color = m_format.borders[side].color;
    }
    const auto font = [&](Attribute attribute, auto member) {
        if (m_changed.test(attribute))
            target.font.*member = m_format.font.*member;
    };
    font(FontNameAttr, &TCellFont::name);
    font(FontSizeAttr, &TCellFont::height);
    font(BoldAttr, &TCellFont::bold);
    font(ItalicAttr, &TCellFont::italic);
    font(UnderlineAttr, &TCellFont::underline);
    font(StrikeoutAttr, &TCellFont::strikeOut);
    font(FontColorAttr, &TCellFont::color);
}

// The book's formatting members

void TF1Book::EditFormats(const std::vector<TCellRange>& ranges, const FormatEdit& edit) {
    TSheet& sheet = Sheet();
    TFormatTable& formats = m_book->Formats();
    std::map<std::pair<int, unsigned>, int> edited;
    const auto editedIndex = [&](int index, unsigned edges) {
        const auto [found, added] = edited.try_emplace({index, edges}, 0);
        if (added) {
            TCellFormat format = formats.At(index);
            edit(format, edges);
            found->second = formats.Add(format);
        }
        return found->second;
    };
    for (const TCellRange& range : ranges) {
        const auto edgesOf = [&](TCellPos pos) {
            return (pos.col == range.left ? LeftEdge : 0u) |
                   (pos.col == range.right ? RightEdge : 0u) |
                   (pos.row == range.top ? TopEdge : 0u) |
                   (pos.row == range.bottom ? BottomEdge : 0u);
        };
        if (!range.IsWholeRows() && !range.IsWholeCols()) {
            for (int row = range.top; row <= range.bottom; ++row) {
                for (int col = range.left; col <= range.right; ++col) {
                    const TCellPos pos{row, col};
                    const int index = editedIndex(sheet.FormatIndex(pos), edgesOf(pos));
                    if (index != sheet.FormatIndex(pos))
                        sheet.SetFormatIndex(TCellRange::Cell(pos), index);
                }
            }
            continue;
        }
        // Whole lines: the lines take the edited format, and then the cells that had their own
        // take theirs.
        std::vector<std::pair<TCellPos, int>> cells;
        for (const TCellPos pos : sheet.Cells().Positions(range))
            cells.emplace_back(pos, sheet.FormatIndex(pos));
        const bool byCols = range.IsWholeCols();
        TLines& lines = byCols ? sheet.Cols() : sheet.Rows();
        const int first = byCols ? range.left : range.top;
        const int last = byCols ? range.right : range.bottom;
        for (int index = first; index <= last; ++index) {
            const unsigned edges = byCols ? edgesOf({0, index}) & (LeftEdge | RightEdge)
                                          : edgesOf({index, 0}) & (TopEdge | BottomEdge);
            const TCellRange line =
                byCols ? TCellRange::Cols(index, index) : TCellRange::Rows(index, index);
            sheet.SetFormatIndex(line, editedIndex(lines.At(index).format, edges));
        }
        for (const auto& [pos, index] : cells)
            sheet.SetFormatIndex(TCellRange::Cell(pos), editedIndex(index, edgesOf(pos)));
    }
}

void TF1Book::MergeRanges(const std::vector<TCellRange>& ranges, bool merge) {
    for (const TCellRange& range : ranges) {
        if (!merge)
            Sheet().Merges().Remove(range);
        else if (!range.IsCell())
            Sheet().Merges().Add(range);
    }
}

Ref<IF1CellFormat> TF1Book::CellFormat() const {
    const TCellRange& range = m_selection.ranges.back();
    const bool merged = Sheet().Merges().At(range.TopLeft()) == range && !range.IsCell();
    return MakeRef<TF1CellFormat>(Sheet().Format(m_selection.active), merged);
}

void TF1Book::SetCellFormat(const Ref<IF1CellFormat>& format) {
    auto* cellFormat = dynamic_cast<TF1CellFormat*>(format.Get());
    if (!cellFormat)
        throw Exception(u"Формат ячеек не задан"_s, HResult::InvalidArgument);
    const auto& changed = cellFormat->Changed();
    if (changed.none())
        return;
    Change(FormatsChanged, [&] {
        if ((changed & ~TF1CellFormat::TAttributes().set(TF1CellFormat::MergeAttr)).any())
            EditFormats(m_selection.ranges,
                        [&](TCellFormat& target, unsigned) { cellFormat->ApplyTo(target); });
        if (changed.test(TF1CellFormat::MergeAttr)) {
            MergeRanges(m_selection.ranges, cellFormat->Merged());
            for (TCellRange& range : m_selection.ranges)
                range = CoverMerges(range);
        }
    });
    KeepRowsFitted(m_selection.ranges.back().top,
                   std::min(m_selection.ranges.back().bottom, LastUsedRow()));
}

QString TF1Book::NumberFormat() const {
    return Sheet().Format(m_selection.active).numberFormat;
}

void TF1Book::SetNumberFormat(const QString& mask) {
    const QString text = mask.isEmpty() ? u"General"_s : mask;
    TNumberFormat check(text);
    Change(FormatsChanged, [&] {
        EditFormats(m_selection.ranges,
                    [&](TCellFormat& format, unsigned) { format.numberFormat = text; });
    });
}

void TF1Book::SetBorders(int outline, int left, int right, int top, int bottom, int,
                         int outlineColor, int leftColor, int rightColor, int topColor,
                         int bottomColor) {
    const auto checkStyle = [](int style) {
        if (style < F1LineKeep || style > static_cast<int>(LineStyle::SlantedDashDot))
            FailValue(u"вид линии"_s, style);
    };
    const auto checkColor = [](int color) {
        if (color != F1ColorKeep)
            CheckColor(color);
    };
    for (const int style : {outline, left, right, top, bottom})
        checkStyle(style);
    for (const int color : {outlineColor, leftColor, rightColor, topColor, bottomColor})
        checkColor(color);
    const int styles[SideCount]{left, right, top, bottom};
    const int colors[SideCount]{leftColor, rightColor, topColor, bottomColor};
    static constexpr unsigned edgeOf[SideCount]{LeftEdge, RightEdge, TopEdge, BottomEdge};
    const auto draw = [](TBorder& border, int style, int color) {
        if (style != F1LineKeep)
            border.style = static_cast<LineStyle>(style);
        if (color != F1ColorKeep)
            border.color = color;
    };
    Change(FormatsChanged, [&] {
        EditFormats(m_selection.ranges, [&](TCellFormat& format, unsigned edges) {
            for (int side = 0; side < SideCount; ++side) {
                draw(format.borders[side], styles[side], colors[side]);
                if (edges & edgeOf[side])
                    draw(format.borders[side], outline, outlineColor);
            }
        });
    });
}

} // namespace tessara::workbook
