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

/// Characters that QTextLayout shapes one by one, each with the font's own glyph and advance:
/// Latin and Cyrillic letters, digits, spaces and common punctuation. Soft hyphens, controls,
/// marks that combine and scripts that shape are not among them.
bool PlainCharacter(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD) ||
           (c >= 0x400 && c <= 0x45F) || c == 0x2013 || c == 0x2014 ||
           (c >= 0x2018 && c <= 0x201E) || c == 0x2026 || c == 0x2116 || c == 0x20BD;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == 0xA0;
}

/// A line of `text` laid out by QTextLayout as TTextLayout does.
struct TProbe {
    TProbe(const QString& text, const QFont& font) : layout(text, font) {
        layout.setTextOption(WrappingOption());
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(MaxLineLength);
        layout.endLayout();
    }
    QTextLayout layout;
    QTextLine line;
};

} // namespace

TPlainFont::TPlainFont(const QFont& font) : m_font(font), m_raw(QRawFont::fromFont(font)) {
    const TProbe probe(QStringLiteral("0"), font);
    const QList<QGlyphRun> runs = probe.line.glyphRuns();
    // A font that QTextLayout replaces, even for digits, is left to it.
    m_usable = m_raw.isValid() && runs.size() == 1 && runs[0].rawFont() == m_raw;
    m_ascent = probe.line.ascent();
    m_lineHeight = probe.line.height();
}

void TPlainFont::LearnPairs(QStringView text, const QList<QPointF>& advances) {
    // A layout of the whole text tells of all its pairs, unless glyphs were joined; then each
    // pair that is not known yet is laid out alone.
    const auto glyphsOf = [this](QStringView piece) {
        const TProbe probe(piece.toString(), m_font);
        const QList<QGlyphRun> runs = probe.line.glyphRuns();
        const bool whole = runs.size() == 1 && runs[0].rawFont() == m_raw &&
                           runs[0].glyphIndexes().size() == piece.size();
        return whole ? runs[0].positions() : QList<QPointF>();
    };
    const QList<QPointF> positions = glyphsOf(text);
    for (qsizetype index = 1; index < text.size(); ++index) {
        const quint32 key = (quint32{text[index - 1].unicode()} << 16) | text[index].unicode();
        if (m_pairs.contains(key))
            continue;
        const QList<QPointF> pair =
            positions.isEmpty() ? glyphsOf(text.mid(index - 1, 2)) : positions.mid(index - 1, 2);
        m_pairs.emplace(key,
                        pair.size() == 2 && pair[1].x() - pair[0].x() == advances[index - 1].x());
    }
}

qreal TPlainFont::Overhang(char16_t last, qreal advance) {
    const auto found = m_overhangs.find(last);
    if (found != m_overhangs.end())
        return found->second;
    const TProbe probe(QString(QChar(last)), m_font);
    return m_overhangs.emplace(last, probe.line.naturalTextWidth() - advance).first->second;
}

bool TPlainFont::Place(QStringView text, QList<quint32>& glyphs, QList<QPointF>& positions,
                       qreal& width) {
    if (!m_usable || text.isEmpty() || IsSpace(text.back().unicode()))
        return false;
    for (const QChar c : text) {
        if (!PlainCharacter(c.unicode()))
            return false;
    }
    glyphs.resize(text.size());
    int count = static_cast<int>(text.size());
    if (!m_raw.glyphIndexesForChars(text.data(), count, glyphs.data(), &count) ||
        count != text.size() || glyphs.contains(0))
        return false;
    const QList<QPointF> advances =
        m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (bool learnt = false;; learnt = true) {
        bool known = true;
        for (qsizetype index = 1; index < count && known; ++index) {
            const auto pair =
                m_pairs.find((quint32{text[index - 1].unicode()} << 16) | text[index].unicode());
            if (pair != m_pairs.end() && !pair->second)
                return false;
            known = pair != m_pairs.end();
        }
        if (known)
            break;
        if (learnt)
            return false;
        LearnPairs(text, advances);
    }
    positions.resize(count);
    qreal x = 0;
    for (int index = 0; index < count; ++index) {
        positions[index] = QPointF(x, m_ascent);
        x += advances[index].x();
    }
    width = x + Overhang(text.back().unicode(), advances.back().x());
    return true;
}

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
