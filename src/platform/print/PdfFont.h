#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

/// The TrueType fonts that a PDF file embeds: only the glyphs that its pages show, with the text
/// that each glyph stands for, so that the file can be searched and copied from.
namespace tessara::print {

/// A font file of TrueType outlines, read from the tables of a raw font.
class TTrueTypeFace {
public:
    /// Empty when the face has no TrueType outlines or its tables are damaged.
    static std::optional<TTrueTypeFace> Read(const QRawFont& font);

    int GlyphCount() const { return m_glyphCount; }
    int UnitsPerEm() const { return m_unitsPerEm; }
    /// In font units: the box of all glyphs, the height above and below the baseline, the height of
    /// capitals and the slant in degrees.
    const std::array<int, 4>& BoundingBox() const { return m_box; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int CapHeight() const { return m_capHeight; }
    double ItalicAngle() const { return m_italicAngle; }
    bool Bold() const { return m_weight >= 600; }
    bool Italic() const { return m_italic; }
    /// The face's licence lets a document carry it.
    bool Embeddable() const { return m_embeddable; }

    /// For each glyph, the first character of the basic plane that the font's character map
    /// shows with it, or 0.
    std::vector<char16_t> FirstCharacters(const QRawFont& font) const;

    /// A font file with the same glyph numbers that holds only the outlines of `glyphs`, the
    /// glyphs that they are composed of and glyph 0; every other glyph is empty.
    QByteArray Subset(const std::set<quint32>& glyphs) const;

private:
    QByteArray Glyph(quint32 glyph) const;

    std::map<QByteArray, QByteArray> m_tables;
    std::vector<quint32> m_offsets; ///< where each glyph starts in "glyf", and the end
    int m_glyphCount = 0;
    int m_unitsPerEm = 1000;
    std::array<int, 4> m_box{};
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    double m_italicAngle = 0;
    int m_weight = 400;
    bool m_italic = false;
    bool m_embeddable = true;
};

/// The map from glyph numbers to the characters that they show, as a PDF CMap.
QByteArray ToUnicodeMap(const std::map<quint32, QString>& characters);

} // namespace tessara::print
