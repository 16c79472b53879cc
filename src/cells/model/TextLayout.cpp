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

} // namespace

TTextLayout::TTextLayout(const TRichText& text, const TCellFont& font, int lineLength,
                         const QColor& color)
    : m_color(color.isValid() ? color : font.Color) {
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
    m_layout.setText(laidOut + LayoutText(text.Text, covered, text.Text.size()));
    m_layout.setFont(font.ToQFont());
    if (!formats.isEmpty())
        m_layout.setFormats(formats);
    BreakLines(std::clamp(lineLength, 1, MaxLineLength));
}

void TTextLayout::BreakLines(int lineLength) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    m_extent = {0, 0};
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineLength);
        line.setPosition(QPoint(0, m_extent.height()));
        m_extent = {std::max(m_extent.width(), qCeil(line.naturalTextWidth())),
                    m_extent.height() + qCeil(line.height())};
    }
    m_layout.endLayout();
}

void TTextLayout::Draw(QPainter& painter, const QRect& rect, THorzAlignment horz,
                       TVertAlignment vert) const {
    const qreal top = Offset(rect.height() - m_extent.height(), vert == vaBottom, vert == vaCenter);
    painter.setPen(m_color);
    for (int index = 0; index < m_layout.lineCount(); ++index) {
        const QTextLine line = m_layout.lineAt(index);
        if (line.y() > rect.height())
            break;
        const qreal left =
            Offset(rect.width() - line.naturalTextWidth(), horz == haRight, horz == haCenter);
        line.draw(&painter, rect.topLeft() + QPointF(left, top));
    }
}

} // namespace tessara::cells
