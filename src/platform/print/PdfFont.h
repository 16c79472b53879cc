#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

/// The fonts that a PDF file embeds: only the glyphs that its pages show, with the text that
/// each glyph stands for, so that the file can be searched and copied from.
namespace tessara::print {

/// A subset of a face: the font file (of compact outlines, their table alone), and the new
/// number of each glyph that it keeps.
struct TFontSubset {
    QByteArray File;
    std::map<quint32, quint32> Glyphs; ///< new numbers by the face's own
    /// Of compact outlines: the number by which a reader finds each glyph, by the face's own:
    /// its character identifier when the outlines are keyed by those, else its new number.
    std::map<quint32, quint32> Identifiers;
};

/// A font file of TrueType or of compact (CFF) outlines, read from the tables of a raw font.
class TFontFace {
public:
    /// Empty when the face has neither kind of outlines or its tables are damaged.
    static std::optional<TFontFace> Read(const QRawFont& font);

    /// The outlines are in the compact format rather than TrueType's.
    bool Compact() const { return m_compact; }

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

    /// A font file that holds only `glyphs`, the glyphs that they are composed of and glyph 0,
    /// numbered anew and without hinting; empty when the face cannot be cut down.
    std::optional<TFontSubset> Subset(const QRawFont& font, const std::set<quint32>& glyphs) const;

private:
    bool m_compact = false;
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
/// The map from the glyph numbers of a page to the identifiers of a font's glyphs, as a PDF
/// CMap of that name.
QByteArray GlyphMap(const QByteArray& name, const std::map<quint32, quint32>& identifiers);

} // namespace tessara::print
