#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>

#include <vector>

namespace tessara::cells {

enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

enum TFontPitch : quint8 { fpDefault, fpVariable, fpFixed };

constexpr quint8 CyrillicCharset = 204;

/// A font as a document stores it.
struct TCellFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8; ///< points
    TFontStyles Style;
    QColor Color = Qt::black;
    quint8 Charset = CyrillicCharset;
    TFontPitch Pitch = fpDefault;

    bool operator==(const TCellFont&) const = default;

    /// The font that draws it: sized in the document's pixels, 96 to the inch on every device.
    QFont ToQFont() const;

    /// The font to offer in a font dialog: sized in points.
    QFont ToDialogFont() const;

    /// Takes the name, size and style that a font dialog returned.
    void AssignDialogFont(const QFont& font);
};

/// A stretch of text in one font.
struct TRichRun {
    TCellFont Font;
    int Length = 0; ///< characters; CR LF counts as two

    bool operator==(const TRichRun&) const = default;
};
using TRichRuns = std::vector<TRichRun>;

/// A text with its runs. What the runs do not cover is in the cell's font.
struct TRichText {
    QString Text;
    TRichRuns Runs;

    bool operator==(const TRichText&) const = default;

    /// Adds a piece, extending the last run when it has that font.
    void Append(QStringView piece, const TCellFont& font);
};

} // namespace tessara::cells
