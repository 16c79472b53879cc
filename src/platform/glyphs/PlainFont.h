#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include <optional>
#include <unordered_map>

namespace tessara::glyphs {

/// A font's glyphs and advances, for laying out a line of plain text without QTextLayout where
/// that gives the same glyphs at the same places: characters of Latin or Cyrillic script that
/// the font has, in pairs that the font does not join, each moved as the font kerns it.
/// QTextLayout itself answers for each pair, once.
class TPlainFont {
public:
    explicit TPlainFont(const QFont& font);

    /// The glyphs of a one-line text and their places from the line's left end, on its
    /// baseline, and the line's length (as QTextLine::naturalTextWidth has it); false when only
    /// QTextLayout can lay it out. `advance`, when given, gets the line's advance (as
    /// QTextLine::horizontalAdvance has it).
    bool Place(QStringView text, QList<quint32>& glyphs, QList<QPointF>& positions, qreal& width,
               qreal* advance = nullptr);

    const QRawFont& Raw() const { return m_raw; }
    const QFont& Font() const { return m_font; }
    /// Of a line of this font, as QTextLayout has it.
    qreal Ascent() const { return m_ascent; }
    qreal Descent() const { return m_descent; }
    qreal LineHeight() const { return m_lineHeight; }

private:
    /// Notes how QTextLayout places each pair of the text's characters.
    void LearnPairs(QStringView text, const QList<quint32>& glyphs, const QList<QPointF>& advances);
    /// How far a line's length reaches beyond the advances when it ends in that character: a
    /// slanted letter leans out of its advance, and QTextLayout counts that in.
    qreal Overhang(char16_t last, qreal advance);

    QFont m_font;
    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    qreal m_lineHeight = 0;
    bool m_usable = false;
    QRawFont::LayoutFlags m_metrics = QRawFont::UseDesignMetrics;
    /// What QTextLayout moves the second character of each pair by, beyond the first one's
    /// advance; none where it joins or replaces their glyphs.
    std::unordered_map<quint32, std::optional<qreal>> m_pairs;
    std::unordered_map<char16_t, qreal> m_overhangs;
};

} // namespace tessara::glyphs
