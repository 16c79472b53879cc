#include "platform/workbook/view/PagePainter.h"

#include "platform/print/PdfWriter.h"
#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/view/CellPainter.h"
#include "platform/workbook/view/SheetGeometry.h"

#include <QDateTime>
#include <QPainter>
#include <QScopeGuard>

namespace tessara::workbook {

namespace {

constexpr double Dpi = 96;

struct TPaper {
    int code;
    double width;
    double height;
};

constexpr TPaper Papers[] = {
    {1, 8.5, 11},     {5, 8.5, 14},      {8, 11.69, 16.54}, {9, 8.27, 11.69},
    {11, 5.83, 8.27}, {13, 7.17, 10.12}, {70, 4.13, 5.83},
};

/// The pieces of a line of lines that fit `room` pixels each, or end at a manual break.
std::vector<TPageLayout::TSpan> Split(const TLines& lines, int first, int last, double room,
                                      int (*pixelsOf)(int, int), int scale) {
    std::vector<TPageLayout::TSpan> spans;
    int start = first;
    double used = 0;
    for (int line = first; line <= last; ++line) {
        const TLine settings = lines.At(line);
        const int pixels = settings.hidden ? 0 : pixelsOf(lines.Size(line), scale);
        const bool broken = line > start && lines.PageBreaks().contains(line);
        if (broken || (used + pixels > room && line > start)) {
            spans.push_back({start, line - 1});
            start = line;
            used = 0;
        }
        used += pixels;
    }
    spans.push_back({start, last});
    return spans;
}

int LinePixels(const TLines& lines, int first, int last, int (*pixelsOf)(int, int), int scale) {
    int total = 0;
    for (int line = first; line <= last; ++line) {
        if (!lines.At(line).hidden)
            total += pixelsOf(lines.Size(line), scale);
    }
    return total;
}

} // namespace

std::array<QString, 3> HeaderParts(const QString& text, int page, int count, const QString& sheet) {
    std::array<QString, 3> parts;
    int part = 1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'&' || i + 1 == text.size()) {
            parts[part] += text[i];
            continue;
        }
        const QChar code = text[++i].toUpper();
        if (code == u'"') {
            // A font name, up to the closing quote.
            const qsizetype end = text.indexOf(u'"', i + 1);
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (code.isDigit()) {
            // A font size.
            while (i + 1 < text.size() && text[i + 1].isDigit())
                ++i;
            continue;
        }
        if (code == u'L')
            part = 0;
        else if (code == u'C')
            part = 1;
        else if (code == u'R')
            part = 2;
        else if (code == u'P')
            parts[part] += QString::number(page);
        else if (code == u'N')
            parts[part] += QString::number(count);
        else if (code == u'D')
            parts[part] += QDate::currentDate().toString(u"dd.MM.yyyy"_s);
        else if (code == u'T')
            parts[part] += QTime::currentTime().toString(u"HH:mm"_s);
        else if (code == u'A')
            parts[part] += sheet;
        else if (code == u'&')
            parts[part] += u'&';
    }
    return parts;
}

namespace {

constexpr int HeadingWidth = 40;
constexpr int HeadingHeight = 18;
/// The kept layouts of the texts in the book's default font around the cells.
constexpr int LabelKey = -1;

/// The column letters above the page's cells and the row numbers left of them; the cells then
/// start below and right of them.
void DrawHeadings(QPainter& painter, TCellPainter& cells, const TSheet& sheet,
                  const std::vector<TPageLayout::TSpan>& rows,
                  const std::vector<std::pair<int, int>>& colX, int width) {
    painter.setPen(QPen(Qt::black, 0));
    QFont font = ToQFont(sheet.Book().Formats().At(TFormatTable::Default).font);
    painter.setFont(font);
    painter.translate(HeadingWidth, HeadingHeight);
    for (std::size_t i = 0; i < colX.size(); ++i) {
        const int next = i + 1 < colX.size() ? colX[i + 1].second : width;
        const QRect rect(colX[i].second, -HeadingHeight, next - colX[i].second, HeadingHeight);
        if (rect.width() == 0)
            continue;
        painter.drawRect(rect);
        cells.DrawLabel(painter, LabelKey, rect, Qt::AlignCenter, ColumnName(colX[i].first));
    }
    int y = 0;
    for (const auto& span : rows) {
        for (int row = span.first; row <= span.last; ++row) {
            if (sheet.Rows().At(row).hidden)
                continue;
            const QRect rect(-HeadingWidth, y, HeadingWidth, RowPixels(sheet.Rows().Size(row), 0));
            painter.drawRect(rect);
            cells.DrawLabel(painter, LabelKey, rect, Qt::AlignCenter, QString::number(row));
            y += rect.height();
        }
    }
}

} // namespace

QSizeF PaperInches(int paperCode) {
    for (const TPaper& paper : Papers) {
        if (paper.code == paperCode)
            return {paper.width, paper.height};
    }
    return {8.27, 11.69};
}

TPageLayout LayOutPages(const TF1Book& book) {
    const TSheet& sheet = book.Sheet();
    const TPageSetup& setup = sheet.PageSetup();
    TPageLayout layout;
    const QSizeF inches = PaperInches(setup.paperSize);
    layout.paper = setup.landscape ? QSizeF(inches.height(), inches.width()) : inches;
    layout.paper *= Dpi;
    TCellRange area = TCellRange::Cell({1, 1});
    if (setup.printArea)
        area = *setup.printArea;
    else if (const auto used = sheet.Cells().UsedRange())
        area = {1, 1, used->bottom, used->right};
    const double scale = std::clamp(setup.scale, 10, 400) / 100.0;
    double width =
        (layout.paper.width() / Dpi - setup.leftMargin - setup.rightMargin) * Dpi / scale;
    double height =
        (layout.paper.height() / Dpi - setup.topMargin - setup.bottomMargin) * Dpi / scale;
    if (setup.headings) {
        width -= HeadingWidth;
        height -= HeadingHeight;
    }
    if (setup.titleCols)
        width -= LinePixels(sheet.Cols(), setup.titleCols->left, setup.titleCols->right, &ColPixels,
                            book.DigitWidth());
    if (setup.titleRows)
        height -=
            LinePixels(sheet.Rows(), setup.titleRows->top, setup.titleRows->bottom, &RowPixels, 0);
    layout.rowSpans =
        Split(sheet.Rows(), area.top, area.bottom, std::max(height, 20.0), &RowPixels, 0);
    layout.colSpans = Split(sheet.Cols(), area.left, area.right, std::max(width, 20.0), &ColPixels,
                            book.DigitWidth());
    return layout;
}

namespace {

/// The pages of the book drawn last, laid out once for each change of it: drawing page N of a
/// long sheet does not lay out the pages before it again.
const TPageLayout& CachedLayout(const TF1Book& book) {
    static quint64 revision = 0;
    static TPageLayout layout;
    if (revision != book.Revision()) {
        layout = LayOutPages(book);
        revision = book.Revision();
    }
    return layout;
}

} // namespace

int DrawBookPage(TF1Book& book, QPainter& painter, int page) {
    const TPageLayout& layout = CachedLayout(book);
    const int count = layout.PageCount();
    if (page < 1 || page > count)
        return count;
    const TSheet& sheet = book.Sheet();
    const TPageSetup& setup = sheet.PageSetup();
    const int across = static_cast<int>(layout.colSpans.size());
    const int down = static_cast<int>(layout.rowSpans.size());
    const int index = page - 1;
    const int rowPage = setup.leftToRight ? index / across : index % down;
    const int colPage = setup.leftToRight ? index % across : index / down;
    std::vector<TPageLayout::TSpan> rows{layout.rowSpans[rowPage]};
    std::vector<TPageLayout::TSpan> cols{layout.colSpans[colPage]};
    if (setup.titleRows && setup.titleRows->bottom < rows.front().first)
        rows.insert(rows.begin(), {setup.titleRows->top, setup.titleRows->bottom});
    if (setup.titleCols && setup.titleCols->right < cols.front().first)
        cols.insert(cols.begin(), {setup.titleCols->left, setup.titleCols->right});

    // Our own PDF file takes the texts as runs of glyphs from the layouts kept for the page.
    TCellPainter cells;
    cells.SetBlackAndWhite(setup.blackAndWhite);
    cells.SetKeepLayouts(true);
    cells.SetPdfWriter(dynamic_cast<print::TPdfWriter*>(painter.device()));

    painter.save();
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    const QRect window = painter.window();
    painter.scale(window.width() / layout.paper.width(), window.height() / layout.paper.height());
    const int number = (setup.autoPageNumber ? 1 : setup.firstPageNumber) + index;
    const auto drawHeader = [&](const QString& text, double y, Qt::Alignment vertical) {
        if (text.isEmpty())
            return;
        const auto parts = HeaderParts(text, number, count, sheet.Name());
        const QRectF band(setup.leftMargin * Dpi, y,
                          layout.paper.width() - (setup.leftMargin + setup.rightMargin) * Dpi, 40);
        painter.setFont(ToQFont(sheet.Book().Formats().At(TFormatTable::Default).font));
        painter.setPen(Qt::black);
        const Qt::Alignment aligns[]{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int part = 0; part < 3; ++part)
            cells.DrawLabel(painter, LabelKey,
                            vertical == Qt::AlignTop ? band : band.translated(0, -40),
                            aligns[part] | vertical, parts[part]);
    };
    drawHeader(setup.header, setup.headerMargin * Dpi, Qt::AlignTop);
    drawHeader(setup.footer, layout.paper.height() - setup.footerMargin * Dpi, Qt::AlignBottom);

    const double scale = std::clamp(setup.scale, 10, 400) / 100.0;
    std::vector<std::pair<int, int>> colX;
    int x = 0;
    for (const auto& span : cols) {
        for (int col = span.first; col <= span.last; ++col) {
            const int width = sheet.Cols().At(col).hidden
                                  ? 0
                                  : ColPixels(sheet.Cols().Size(col), book.DigitWidth());
            colX.emplace_back(col, x);
            x += width;
        }
    }
    int contentHeight = 0;
    for (const auto& span : rows)
        contentHeight += LinePixels(sheet.Rows(), span.first, span.last, &RowPixels, 0);
    double left = setup.leftMargin * Dpi;
    double top = setup.topMargin * Dpi;
    const double roomX = layout.paper.width() - (setup.leftMargin + setup.rightMargin) * Dpi;
    const double roomY = layout.paper.height() - (setup.topMargin + setup.bottomMargin) * Dpi;
    if (setup.centerHorizontally)
        left += std::max(0.0, (roomX - x * scale) / 2);
    if (setup.centerVertically)
        top += std::max(0.0, (roomY - contentHeight * scale) / 2);
    painter.translate(left, top);
    painter.scale(scale, scale);
    if (setup.headings)
        DrawHeadings(painter, cells, sheet, rows, colX, x);

    int y = 0;
    for (const auto& span : rows) {
        for (int row = span.first; row <= span.last; ++row) {
            if (sheet.Rows().At(row).hidden)
                continue;
            const int height = RowPixels(sheet.Rows().Size(row), 0);
            const auto endOf = [&](std::size_t i) {
                return i + 1 < colX.size() ? colX[i + 1].second : x;
            };
            const auto isFree = [&](std::size_t i) {
                const TCellPos at{row, colX[i].first};
                return !HasContents(sheet, at) && !sheet.Merges().At(at);
            };
            // Right to left, so that a text running over empty neighbours, as it does on
            // screen, is drawn after their fills.
            for (std::size_t i = colX.size(); i-- > 0;) {
                const auto [col, cx] = colX[i];
                const int next = endOf(i);
                if (next == cx)
                    continue;
                const TCellPos pos{row, col};
                const auto merge = sheet.Merges().At(pos);
                if (merge && merge->TopLeft() != pos)
                    continue;
                QRect rect(cx, y, next - cx, height);
                QRect area = rect;
                if (merge) {
                    // The merge reaches as far as its last column and row on this page.
                    int right = next;
                    for (std::size_t j = i + 1; j < colX.size() && colX[j].first <= merge->right;
                         ++j)
                        right = endOf(j);
                    rect.setWidth(right - cx);
                    rect.setHeight(LinePixels(sheet.Rows(), row, std::min(merge->bottom, span.last),
                                              &RowPixels, 0));
                    area = rect;
                } else if (HasContents(sheet, pos)) {
                    // Within the page's own columns only.
                    const TCellPainter::TOverflow overflow = cells.OverflowOf(sheet, pos);
                    for (std::size_t j = i + 1; overflow.right && j < colX.size() && isFree(j); ++j)
                        area.setRight(endOf(j) - 1);
                    for (std::size_t j = i; overflow.left && j-- > 0 && isFree(j);)
                        area.setLeft(colX[j].second);
                }
                if (setup.gridLines) {
                    painter.setPen(QPen(Qt::lightGray, 0));
                    painter.drawRect(rect);
                }
                cells.DrawCell(painter, sheet, pos, rect, area);
            }
            y += height;
        }
    }
    return count;
}

} // namespace tessara::workbook
