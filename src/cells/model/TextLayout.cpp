#include "cells/model/TextLayout.h"

#include <QPainter>

#include <cmath>

namespace tessara::cells {

namespace {

/// QTextLayout cannot measure longer lines.
constexpr int MaxLineLength = 1 << 22;

/// A stretch of the text, with each line break as the one character that QTextLayout breaks at.
QString LayoutText(const QString& text, qsizetype from, qsizetype length) {
    QString piece = text.mid(from, length);
    if (piece.endsWith(u'\r') && QStringView(text).mid(from + length).startsWith(u'\n'))
        piece.chop(1);
    piece.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    return piece.replace(u'\r', QChar::LineSeparator).replace(u'\n', QChar::LineSeparator);
}

QTextCharFormat FormatOf(const TCellFont& font, const QColor& color) {
    QTextCharFormat format;
    format.setFont(font.ToQFont());
    format.setForeground(color.isValid() ? color : font.Color);
    return format;
}

/// Where something starts within the room left over, for an alignment to the start, end or centre.
qreal Offset(qreal room, bool toEnd, bool toCenter) {
    room = std::max<qreal>(room, 0);
    return std::floor(toEnd ? room : toCenter ? room / 2 : 0);
}

QTextOption WrappingOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

TPlainFont* TGlyphTarget::Font(const TCellFont& font) {
    for (const auto& [known, plain] : m_fonts) {
        if (known == font)
            return plain.get();
    }
    return m_fonts.emplace_back(font, std::make_unique<TPlainFont>(font.ToQFont())).second.get();
}

TTextLayout::TTextLayout(const TRichText& text, const TCellFont& font, int lineLength,
                         const QColor& color, TPlainFont* plain)
    : m_color(color.isValid() ? color : font.Color) {
    lineLength = std::clamp(lineLength, 1, MaxLineLength);
    if (plain && text.Runs.empty()) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        if (plain->Place(text.Text, glyphs, positions, m_plainWidth) && m_plainWidth < lineLength) {
            m_plain.emplace();
            m_plain->setRawFont(plain->Raw());
            m_plain->setGlyphIndexes(glyphs);
            m_plain->setPositions(positions);
            m_plainText = text.Text;
            m_extent = {qCeil(m_plainWidth), qCeil(plain->LineHeight())};
            return;
        }
    }
    QString laidOut;
    QList<QTextLayout::FormatRange> formats;
    qsizetype covered = 0;
    for (const TRichRun& run : text.Runs) {
        const QString piece = LayoutText(text.Text, covered, run.Length);
        formats.append({static_cast<int>(laidOut.size()), static_cast<int>(piece.size()),
                        FormatOf(run.Font, color)});
        laidOut += piece;
        covered += run.Length;
    }
    m_layout.emplace();
    m_layout->setText(laidOut + LayoutText(text.Text, covered, text.Text.size()));
    m_layout->setFont(plain ? plain->Font() : font.ToQFont());
    if (!formats.isEmpty())
        m_layout->setFormats(formats);
    BreakLines(lineLength);
}

void TTextLayout::BreakLines(int lineLength) {
    m_layout->setTextOption(WrappingOption());
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    m_extent = {0, 0};
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(lineLength);
        line.setPosition(QPoint(0, m_extent.height()));
        m_extent = {std::max(m_extent.width(), qCeil(line.naturalTextWidth())),
                    m_extent.height() + qCeil(line.height())};
    }
    m_layout->endLayout();
}

void TTextLayout::Draw(QPainter& painter, const QRect& rect, THorzAlignment horz,
                       TVertAlignment vert, const TGlyphDrawer& glyphs) const {
    const qreal top = Offset(rect.height() - m_extent.height(), vert == vaBottom, vert == vaCenter);
    painter.setPen(m_color);
    if (m_plain) {
        const qreal left = Offset(rect.width() - m_plainWidth, horz == haRight, horz == haCenter);
        if (glyphs)
            glyphs(painter, rect.topLeft() + QPointF(left, top), *m_plain, m_plainText);
        return;
    }
    for (int index = 0; index < m_layout->lineCount(); ++index) {
        const QTextLine line = m_layout->lineAt(index);
        if (line.y() > rect.height())
            break;
        const qreal left =
            Offset(rect.width() - line.naturalTextWidth(), horz == haRight, horz == haCenter);
        DrawLine(painter, line, rect.topLeft() + QPointF(left, top), glyphs);
    }
}

void TTextLayout::DrawLine(QPainter& painter, const QTextLine& line, const QPointF& origin,
                           const TGlyphDrawer& glyphs) const {
    if (!glyphs)
        return line.draw(&painter, origin);
    const QString text = m_layout->text();
    const int start = line.textStart();
    const int end = start + line.textLength();
    const auto draw = [&](int from, int to, const QColor& color) {
        from = std::max(from, start);
        to = std::min(to, end);
        if (from >= to)
            return;
        painter.setPen(color);
        const QStringView shown = QStringView(text).mid(from, to - from);
        for (const QGlyphRun& run : line.glyphRuns(from, to - from))
            glyphs(painter, origin, run, shown);
    };
    // Each run of the text in its own colour, and what follows the runs in the layout's.
    int covered = 0;
    for (const QTextLayout::FormatRange& range : m_layout->formats()) {
        draw(range.start, range.start + range.length, range.format.foreground().color());
        covered = range.start + range.length;
    }
    draw(covered, end, m_color);
}

} // namespace tessara::cells
