#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPen>
#include <QTransform>

#include <functional>
#include <string>
#include <vector>

class QPainterPath;

namespace tessara::print {

/// A slant and a weight that a face lacks, made up as the screen makes them up: the glyphs
/// leaning by `Slant` of their height and outlined in their colour with `Stroke` pixels.
struct TMadeUp {
    double Slant = 0;
    double Stroke = 0;
};

/// The content stream of one PDF page, in device pixels from the top left corner. It remembers
/// the graphics state that it wrote, so that a colour, pen or font is written only when it
/// changes.
class TPdfContent {
public:
    /// Starts a page whose device pixels are `scale` points, `height` points high.
    void Begin(double scale, int height);
    QByteArray End();

    /// Drops the clip and everything else of the graphics state, to set a new clip.
    void RestartState();
    void Raw(const char* operators) { m_data += operators; }

    void FillColor(const QColor& color);
    void StrokeStyle(const QColor& color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
                     const std::vector<double>& dashes, double offset);
    /// The opacity of fills (and texts) and that of outlines, in thousandths.
    int CurrentAlpha(bool stroke) const { return stroke ? m_strokeAlpha : m_fillAlpha; }
    /// Sets the opacity of fills or of outlines through the graphics state of that name.
    void Alpha(bool stroke, int thousandths, const QByteArray& name);

    void Rect(const QRectF& rect);
    void Path(const QPainterPath& path);
    void Image(const QTransform& place, const QByteArray& name);
    /// Glyphs of font `font` (a resource /F<font>) at `size` pixels, each at `origin` plus its
    /// position in the painter's coordinates, mapped by `matrix`; `width` gives each glyph's
    /// advance in the font's widths, in thousandths of the size.
    void Glyphs(int font, double size, const QTransform& matrix, const QPointF& origin,
                const QList<quint32>& glyphs, const QList<QPointF>& positions,
                const std::function<double(quint32)>& width, TMadeUp madeUp);

    /// A number with at most three decimals: a thousandth of a device pixel is far below what
    /// any reader shows.
    static void AppendNumber(QByteArray& out, double value);

private:
    void Number(double value);
    /// The colour's parts and the operator that sets it.
    void Rgb(QRgb rgb, const char* setter);
    void ForgetState();

    std::string m_data; ///< grows by many small pieces, which std::string appends fastest
    QRgb m_fill = 0;
    bool m_fillSet = false;
    QRgb m_stroke = 0;
    bool m_strokeSet = false;
    double m_width = -1;
    int m_cap = -1;
    int m_join = -1;
    std::vector<double> m_dashes;
    double m_dashOffset = 0;
    bool m_dashSet = false;
    int m_fillAlpha = 1000;
    int m_strokeAlpha = 1000;
    int m_font = -1;
    double m_fontSize = 0;
};

} // namespace tessara::print
