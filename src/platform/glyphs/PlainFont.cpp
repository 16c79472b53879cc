#include "platform/glyphs/PlainFont.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace tessara::glyphs {

namespace {

/// QTextLayout cannot measure longer lines.
constexpr int MaxLineLength = 1 << 22;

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
    m_usable = m_raw.isValid() && runs.size() == 1 && runs[0].rawFont() == m_raw &&
               runs[0].glyphIndexes().size() == 1;
    // QTextLayout takes the letters' widths as designed or as hinted at the font's size, as the
    // font asks: the glyph of the probe tells which.
    if (m_usable) {
        const qreal advance = probe.line.horizontalAdvance();
        const auto width = [&](QRawFont::LayoutFlags flags) {
            return m_raw.advancesForGlyphIndexes(runs[0].glyphIndexes(), flags).value(0).x();
        };
        if (width(QRawFont::UseDesignMetrics) != advance) {
            m_metrics = QRawFont::SeparateAdvances;
            m_usable = width(m_metrics) == advance;
        }
    }
    m_ascent = probe.line.ascent();
    m_descent = probe.line.descent();
    m_lineHeight = probe.line.height();
}

void TPlainFont::LearnPairs(QStringView text, const QList<quint32>& glyphs,
                            const QList<QPointF>& advances) {
    // A layout of the whole text tells of all its pairs, unless glyphs were joined or replaced;
    // then each pair that is not known yet is laid out alone.
    const auto positionsOf = [this](QStringView piece, QList<quint32> expected) {
        const TProbe probe(piece.toString(), m_font);
        const QList<QGlyphRun> runs = probe.line.glyphRuns();
        const bool same =
            runs.size() == 1 && runs[0].rawFont() == m_raw && runs[0].glyphIndexes() == expected;
        return same ? runs[0].positions() : QList<QPointF>();
    };
    const QList<QPointF> positions = positionsOf(text, glyphs);
    for (qsizetype index = 1; index < text.size(); ++index) {
        const quint32 key = (quint32{text[index - 1].unicode()} << 16) | text[index].unicode();
        if (m_pairs.contains(key))
            continue;
        const QList<QPointF> pair =
            positions.isEmpty() ? positionsOf(text.mid(index - 1, 2), glyphs.mid(index - 1, 2))
                                : positions.mid(index - 1, 2);
        std::optional<qreal> kerning;
        if (pair.size() == 2 && pair[1].y() == pair[0].y())
            kerning = pair[1].x() - pair[0].x() - advances[index - 1].x();
        m_pairs.emplace(key, kerning);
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
                       qreal& width, qreal* advance) {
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
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs, m_metrics);
    // The kerning of each pair moves the next glyph: known for all pairs, or learnt once.
    std::vector<qreal> kernings(count, 0);
    for (bool learnt = false;; learnt = true) {
        bool known = true;
        for (qsizetype index = 1; index < count && known; ++index) {
            const auto pair =
                m_pairs.find((quint32{text[index - 1].unicode()} << 16) | text[index].unicode());
            if (pair != m_pairs.end() && !pair->second)
                return false;
            known = pair != m_pairs.end();
            if (known)
                kernings[index] = *pair->second;
        }
        if (known)
            break;
        if (learnt)
            return false;
        LearnPairs(text, glyphs, advances);
    }
    positions.resize(count);
    qreal x = 0;
    for (int index = 0; index < count; ++index) {
        x += kernings[index];
        positions[index] = QPointF(x, m_ascent);
        x += advances[index].x();
    }
    if (advance)
        *advance = x;
    width = x + Overhang(text.back().unicode(), advances.back().x());
    return true;
}

} // namespace tessara::glyphs
