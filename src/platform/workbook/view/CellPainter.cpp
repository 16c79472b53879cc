#include "platform/workbook/view/CellPainter.h"

#include "platform/glyphs/PlainFont.h"
#include "platform/print/PdfWriter.h"
#include "platform/workbook/Workbook.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QScopeGuard>
#include <QtMath>

#include <cmath>

namespace tessara::workbook {

namespace {

/// Room between the text and the cell's edges, in pixels on screen.
constexpr int TextMargin = 2;
constexpr int IndentPixels = 9;

Qt::Alignment HorizontalFlags(const TCellFormat& format, const TCellValue& value) {
    switch (format.horzAlign) {
    case HorzAlign::Left:
    case HorzAlign::Fill:
        return Qt::AlignLeft;
    case HorzAlign::Center:
    case HorzAlign::CenterAcross:
        return Qt::AlignHCenter;
    case HorzAlign::Right:
        return Qt::AlignRight;
    case HorzAlign::Justify:
    case HorzAlign::Distributed:
        return Qt::AlignJustify;
    case HorzAlign::General:
        break;
    }
    if (std::holds_alternative<double>(value))
        return Qt::AlignRight;
    if (std::holds_alternative<bool>(value) || std::holds_alternative<CellError>(value))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

Qt::Alignment VerticalFlags(const TCellFormat& format) {
    switch (format.vertAlign) {
    case VertAlign::Top:
        return Qt::AlignTop;
    case VertAlign::Center:
    case VertAlign::Justify:
    case VertAlign::Distributed:
        return Qt::AlignVCenter;
    case VertAlign::Bottom:
        break;
    }
    return Qt::AlignBottom;
}

/// The rotation of a text whose letters stand one under another.
constexpr quint8 StackedLetters = 255;

/// The turn of a rotated text in degrees as QPainter turns, clockwise: a format's 1 to 90 go
/// anticlockwise, 91 to 180 clockwise by the degrees above 90.
qreal TurnOf(quint8 rotation) {
    if (rotation >= 1 && rotation <= 90)
        return -rotation;
    if (rotation > 90 && rotation <= 180)
        return rotation - 90;
    return 0;
}

/// A turned text's alignment along its own line and across it, from the cell's: a text that
/// reads upwards starts at the cell's bottom and has its top towards the cell's left.
Qt::Alignment TurnedFlags(Qt::Alignment flags, bool upwards) {
    Qt::Alignment along = Qt::AlignHCenter;
    if (flags & Qt::AlignBottom)
        along = upwards ? Qt::AlignLeft : Qt::AlignRight;
    else if (flags & Qt::AlignTop)
        along = upwards ? Qt::AlignRight : Qt::AlignLeft;
    Qt::Alignment across = Qt::AlignVCenter;
    if (flags & Qt::AlignLeft)
        across = upwards ? Qt::AlignTop : Qt::AlignBottom;
    else if (flags & Qt::AlignRight)
        across = upwards ? Qt::AlignBottom : Qt::AlignTop;
    return along | across;
}

struct TLineLook {
    qreal width;
    Qt::PenStyle style;
    bool doubled = false;
};

TLineLook LookOf(LineStyle style) {
    switch (style) {
    case LineStyle::None:
    case LineStyle::Thin:
        break;
    case LineStyle::Medium:
        return {2, Qt::SolidLine};
    case LineStyle::Dashed:
        return {1, Qt::DashLine};
    case LineStyle::Dotted:
    case LineStyle::Hair:
        return {1, Qt::DotLine};
    case LineStyle::Thick:
        return {3, Qt::SolidLine};
    case LineStyle::Double:
        return {1, Qt::SolidLine, true};
    case LineStyle::MediumDashed:
        return {2, Qt::DashLine};
    case LineStyle::DashDot:
        return {1, Qt::DashDotLine};
    case LineStyle::MediumDashDot:
    case LineStyle::SlantedDashDot:
        return {2, Qt::DashDotLine};
    case LineStyle::DashDotDot:
        return {1, Qt::DashDotDotLine};
    case LineStyle::MediumDashDotDot:
        return {2, Qt::DashDotDotLine};
    }
    return {1, Qt::SolidLine};
}

} // namespace

QColor ToQColor(Color color, QColor automatic) {
    if (color == AutoColor)
        return automatic;
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const TCellFont& font, double scale) {
    QFont result(font.name);
    // Pixels at 96 dots per inch, so that a painter's scaling alone sizes the text on paper.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.height / 15.0 * scale))));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

const QFont& TCellPainter::FontOf(int formatIndex, const TCellFont& font) {
    const auto found = m_fonts.find(formatIndex);
    if (found != m_fonts.end())
        return found->second;
    return m_fonts.emplace(formatIndex, ToQFont(font, m_scale)).first->second;
}

bool HasContents(const TSheet& sheet, TCellPos pos) {
    const TCell* cell = sheet.Cells().Find(pos);
    return cell && (cell->formula || !IsEmpty(cell->value));
}

TCellPainter::TOverflow TCellPainter::OverflowOf(const TSheet& sheet, TCellPos pos) const {
    const TCellFormat& format = sheet.Format(pos);
    if (format.wrap || format.horzAlign == HorzAlign::Fill ||
        format.horzAlign == HorzAlign::Justify)
        return {};
    const TCellValue value = sheet.Value(pos);
    if (!std::holds_alternative<QString>(value) && format.horzAlign == HorzAlign::General)
        return {};
    const Qt::Alignment flags = HorizontalFlags(format, value);
    return {flags != Qt::AlignRight, flags != Qt::AlignLeft};
}

bool TCellPainter::FitsOneLine(int formatIndex, const QFont& font, const QString& text,
                               const QRect& area) {
    auto found = m_metrics.find(formatIndex);
    if (found == m_metrics.end())
        found = m_metrics.emplace(formatIndex, TTextMetrics{QFontMetricsF(font), {}}).first;
    TTextMetrics& metrics = found->second;
    // A line is no taller than its font's height, and the clip gives it that much above and
    // below the text area.
    if (metrics.font.height() > area.height() + 2 * font.pixelSize())
        return false;
    // The characters' own advances, without shaping the line: kerning draws a line a little
    // narrower or, rarely, a little wider than their sum, which the allowance covers. The area
    // lies inside the text area by the text margin, which holds a glyph's overshoot.
    qreal width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= TTextMetrics::Cached)
            return metrics.font.horizontalAdvance(text) + 1 <= area.width();
        if (metrics.advances.empty())
            metrics.advances.assign(TTextMetrics::Cached, -1);
        float& advance = metrics.advances[c.unicode()];
        if (advance < 0)
            advance = static_cast<float>(metrics.font.horizontalAdvance(c));
        width += advance;
    }
    return width * 1.05 + 1 <= area.width();
}

namespace {

/// Characters written left to right with a glyph for each: dashes, quotes and other general
/// punctuation, currency signs and signs such as "№", and those of East Asian scripts
/// (ideographs, kana, Hangul syllables, their signs and full-width forms), and the characters
/// beyond the basic plane.
bool IsUnshapedWide(char16_t code) {
    return (code >= 0x2010 && code <= 0x2027) || (code >= 0x2030 && code <= 0x205E) ||
           (code >= 0x20A0 && code <= 0x20CF) || (code >= 0x2100 && code <= 0x214F) ||
           (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xD800 && code <= 0xDFFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

/// Whether drawText lays the text out as one plain line of one direction: no breaks, tabs,
/// trailing spaces or characters beyond Latin, Greek and Cyrillic (those of IsUnshapedWide
/// allowed with `wide`), no justification and no lines through or under it.
bool IsPlainLine(const QFont& font, const QString& text, Qt::Alignment flags, bool wide) {
    if (text.isEmpty() || text.back() == u' ' || (flags & Qt::AlignJustify) == Qt::AlignJustify ||
        font.underline() || font.strikeOut() || font.overline())
        return false;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) ||
            (code >= 0x500 && !(wide && IsUnshapedWide(code))))
            return false;
    }
    return true;
}

} // namespace

std::optional<QTextLine> TCellPainter::KeptLine(QPainter& painter, int formatIndex,
                                                Qt::Alignment flags, const QString& text) {
    const QFont& font = painter.font();
    // A PDF file takes lines of signs and East Asian scripts as they are laid out, with their
    // substitute faces; on paper they are left to drawText.
    if (!m_keepLayouts || !IsPlainLine(font, text, flags, m_pdf != nullptr))
        return std::nullopt;
    std::unique_ptr<QTextLayout>& layout = m_layouts[formatIndex][text];
    if (!layout) {
        // Laid out as drawText lays out a single line: from the top, with no width to wrap at.
        layout = std::make_unique<QTextLayout>(text, font);
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
    }
    return layout->lineAt(0);
}

std::optional<TCellPainter::TPlainLine> TCellPainter::PlainLine(QPainter& painter, int formatIndex,
                                                                Qt::Alignment flags,
                                                                const QString& text) {
    const QFont& font = painter.font();
    if (!m_pdf || painter.layoutDirection() == Qt::RightToLeft ||
        !IsPlainLine(font, text, flags, true))
        return std::nullopt;
    glyphs::TPlainFont*& plain = m_plainFonts[formatIndex];
    if (!plain || plain->Font() != font)
        plain = &m_pdf->PlainFont(font);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal width = 0;
    TPlainLine line;
    if (!plain->Place(text, glyphs, positions, width, &line.advance))
        return std::nullopt;
    line.run.setRawFont(plain->Raw());
    line.run.setGlyphIndexes(glyphs);
    line.run.setPositions(positions);
    line.height = plain->Ascent() + plain->Descent();
    return line;
}

std::optional<QSizeF> TCellPainter::LineExtent(QPainter& painter, int formatIndex,
                                               Qt::Alignment flags, const QString& text) {
    if (const std::optional<TPlainLine> plain = PlainLine(painter, formatIndex, flags, text))
        return QSizeF(plain->advance, plain->height);
    const std::optional<QTextLine> line = KeptLine(painter, formatIndex, flags, text);
    if (!line)
        return std::nullopt;
    return QSizeF(line->horizontalAdvance(), line->ascent() + line->descent());
}

bool TCellPainter::FitsLaidOut(QPainter& painter, int formatIndex, const QRect& area,
                               Qt::Alignment flags, const QString& text) {
    // The line as it is drawn, at the painter's resolution: when its advance lies inside the
    // area, the text margin holds a glyph's overshoot, as for the estimate.
    const std::optional<QSizeF> extent = LineExtent(painter, formatIndex, flags, text);
    return extent && extent->width() + 1 <= area.width() &&
           extent->height() <= area.height() + painter.font().pixelSize();
}

void TCellPainter::DrawOneLine(QPainter& painter, int formatIndex, const QRectF& area,
                               Qt::Alignment flags, const QString& text) {
    const std::optional<TPlainLine> plain = PlainLine(painter, formatIndex, flags, text);
    const std::optional<QTextLine> kept =
        plain ? std::nullopt : KeptLine(painter, formatIndex, flags, text);
    if (!plain && !kept && m_pdf)
        throw TTextNotAsGlyphs{};
    if (!plain && !kept) {
        painter.drawText(area, static_cast<int>(flags) | Qt::TextSingleLine | Qt::TextDontClip,
                         text);
        return;
    }
    const QRectF rect(area);
    const qreal height = plain ? plain->height : kept->ascent() + kept->descent();
    const qreal advance = plain ? plain->advance : kept->horizontalAdvance();
    qreal x = rect.x();
    qreal y = rect.y();
    if (flags & Qt::AlignBottom)
        y += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        y += (rect.height() - height) / 2;
    if (flags & Qt::AlignRight)
        x += rect.width() - advance;
    else if (flags & Qt::AlignHCenter)
        x += (rect.width() - advance) / 2;
    if (!m_pdf)
        return kept->draw(&painter, QPointF(x, y));
    if (plain)
        return m_pdf->DrawGlyphRun(painter, QPointF(x, y), plain->run, text);
    // A run for each font of the line: the cell's own, and those that stand in for it where it
    // lacks a character.
    for (const QGlyphRun& run : kept->glyphRuns())
        m_pdf->DrawGlyphRun(painter, QPointF(x, y), run, text);
}

bool TCellPainter::Embedded(int formatIndex, const QFont& font) {
    const auto found = m_embedded.find(formatIndex);
    if (found != m_embedded.end())
        return found->second;
    return m_embedded.emplace(formatIndex, print::TPdfWriter::Embeds(font)).first->second;
}

void TCellPainter::DrawLabel(QPainter& painter, int key, const QRectF& area, Qt::Alignment flags,
                             const QString& text) {
    if (text.isEmpty())
        return;
    if (!m_pdf)
        return painter.drawText(area, static_cast<int>(flags), text);
    if (!Embedded(key, painter.font()))
        throw TTextNotAsGlyphs{};
    const std::optional<QSizeF> extent = LineExtent(painter, key, flags, text);
    if (!extent)
        throw TTextNotAsGlyphs{};
    // drawText holds a text to its rectangle only where it would leave it.
    const bool fits = extent->width() <= area.width() && extent->height() <= area.height();
    if (!fits) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    DrawOneLine(painter, key, area, flags, text);
    if (!fits)
        painter.restore();
}

void TCellPainter::DrawCell(QPainter& painter, const TSheet& sheet, TCellPos pos, const QRect& cell,
                            const QRect& textArea) {
    const int formatIndex = sheet.FormatIndex(pos);
    const TWorkbook& book = sheet.Book();
    const TCellFormat& format = book.Formats().At(formatIndex);
    if (format.fill != AutoColor && !m_blackAndWhite)
        painter.fillRect(cell, ToQColor(format.fill, Qt::white));
    if (sheet.Cells().Find(pos)) {
        const TCellValue value = sheet.Value(pos);
        const QString text = sheet.DisplayText(pos);
        if (!text.isEmpty()) {
            const Color numberColor = book.Formats().NumberFormatAt(formatIndex).ColorOf(value);
            const Color color = numberColor != AutoColor ? numberColor : format.font.color;
            Qt::Alignment flags = HorizontalFlags(format, value) | VerticalFlags(format);
            const int margin = static_cast<int>(TextMargin * m_scale);
            const int indent = static_cast<int>(format.indent * IndentPixels * m_scale);
            QRect area = (format.wrap ? cell : textArea).adjusted(margin, 0, -margin, 0);
            if (flags & Qt::AlignLeft)
                area.setLeft(area.left() + indent);
            else if (flags & Qt::AlignRight)
                area.setRight(area.right() - indent);
            const QFont& font = FontOf(formatIndex, format.font);
            const QColor pen = m_blackAndWhite ? QColor(Qt::black) : ToQColor(color, Qt::black);
            if (format.rotation != 0) {
                DrawTurned(painter, format.rotation, font, pen, cell, flags, text);
                DrawBorders(painter, format, cell);
                return;
            }
            const int wrap = format.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            if (m_pdf && (format.wrap || !Embedded(formatIndex, font)))
                throw TTextNotAsGlyphs{};
            if (!format.wrap && painter.font() != font)
                painter.setFont(font);
            if (!format.wrap && (FitsOneLine(formatIndex, font, text, area) ||
                                 FitsLaidOut(painter, formatIndex, area, flags, text))) {
                // Nothing to hold in: a clip would change nothing drawn, and costs a change of
                // state on paper for every cell.
                painter.setPen(pen);
                DrawOneLine(painter, formatIndex, area, flags, text);
            } else {
                painter.save();
                const auto restore = qScopeGuard([&painter] { painter.restore(); });
                // A text taller than its row may stand over the rows around it, as it does on a
                // sheet; only its width is held to the cells it may use.
                const int overhang = format.wrap ? 0 : font.pixelSize();
                painter.setClipRect(textArea.adjusted(0, -overhang, 0, overhang),
                                    Qt::IntersectClip);
                painter.setFont(font);
                painter.setPen(pen);
                if (format.wrap)
                    painter.drawText(area, static_cast<int>(flags) | wrap | Qt::TextDontClip, text);
                else
                    DrawOneLine(painter, formatIndex, area, flags, text);
            }
        }
    }
    DrawBorders(painter, format, cell);
}

void TCellPainter::DrawTurned(QPainter& painter, quint8 rotation, const QFont& font,
                              const QColor& pen, const QRect& cell, Qt::Alignment flags,
                              const QString& text) const {
    // Our PDF file sets glyph runs on level lines only.
    if (m_pdf)
        throw TTextNotAsGlyphs{};
    painter.save();
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(pen);
    const qreal margin = TextMargin * m_scale;
    const QRectF area = QRectF(cell).adjusted(margin, margin, -margin, -margin);
    if (rotation == StackedLetters) {
        QStringList letters;
        for (const QChar letter : text)
            letters << letter;
        painter.drawText(area, int(Qt::AlignHCenter | (flags & Qt::AlignVertical_Mask)),
                         letters.join(u'\n'));
        return;
    }
    const qreal turn = TurnOf(rotation);
    if (turn == 0) {
        painter.drawText(area, int(flags), text);
        return;
    }
    // The text's line runs through the cell's middle, as long as the cell lets it.
    const qreal radians = qDegreesToRadians(std::abs(turn));
    const qreal sine = std::sin(radians), cosine = std::cos(radians);
    constexpr qreal Level = 1e-6;
    const qreal length = std::min(cosine > Level ? area.width() / cosine : qInf(),
                                  sine > Level ? area.height() / sine : qInf());
    const qreal across = std::abs(turn) >= 45 ? area.width() / sine : area.height() / cosine;
    painter.translate(area.center());
    painter.rotate(turn);
    painter.drawText(QRectF(-length / 2, -across / 2, length, across),
                     int(TurnedFlags(flags, turn < 0) | Qt::TextSingleLine), text);
}

void TCellPainter::DrawBorders(QPainter& painter, const TCellFormat& format,
                               const QRect& cell) const {
    const auto line = [&](const TBorder& border, QLineF edge, QPointF inward) {
        if (border.style == LineStyle::None)
            return;
        const TLineLook look = LookOf(border.style);
        QPen pen(m_blackAndWhite ? QColor(Qt::black) : ToQColor(border.color, Qt::black),
                 std::max(1.0, look.width * m_scale), look.style);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        if (look.doubled) {
            painter.drawLine(edge);
            painter.drawLine(edge.translated(inward * 2 * m_scale));
        } else {
            painter.drawLine(edge);
        }
    };
    const qreal left = cell.left() - 0.5;
    const qreal top = cell.top() - 0.5;
    const qreal right = cell.left() + cell.width() - 0.5;
    const qreal bottom = cell.top() + cell.height() - 0.5;
    line(format.borders[LeftSide], {left, top, left, bottom}, {1, 0});
    line(format.borders[TopSide], {left, top, right, top}, {0, 1});
    line(format.borders[RightSide], {right, top, right, bottom}, {-1, 0});
    line(format.borders[BottomSide], {left, bottom, right, bottom}, {0, -1});
}

int TCellPainter::TextHeight(const TSheet& sheet, TCellPos pos, int widthPixels) {
    const int formatIndex = sheet.FormatIndex(pos);
    const TCellFormat& format = sheet.Book().Formats().At(formatIndex);
    const QFontMetrics metrics(FontOf(formatIndex, format.font));
    const QString text = sheet.DisplayText(pos);
    const int width = std::max(1, widthPixels - 2 * TextMargin);
    const int flags = format.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    const int pixels = metrics.boundingRect(QRect(0, 0, width, 100000), flags, text).height();
    return (std::max(pixels, metrics.height()) + 3) * 15;
}

} // namespace tessara::workbook
