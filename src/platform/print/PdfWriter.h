#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPaintDevice>

#include <memory>
#include <utility>
#include <vector>

class QGlyphRun;
class QPainter;

namespace tessara::glyphs {
class TPlainFont;
}

namespace tessara::print {

class TPdfEngine;

/// A PDF file painted straight from QPainter: filled and stroked shapes, images, and texts drawn
/// through DrawGlyphRun, whose fonts (of TrueType or compact outlines) are embedded as subsets
/// with the characters of their glyphs, so that the file can be searched and copied from. Every
/// state change of the painter costs only what it changes in the file, and texts are runs of glyphs
/// rather than one move for each glyph, which makes a page of many cells several times faster to
/// write than QPrinter's PDF output and its file smaller. The device's pixels are those of
/// `resolution`, from the top left corner of the paper.
class TPdfWriter : public QPaintDevice {
public:
    TPdfWriter(const QPageLayout& layout, int resolution);
    ~TPdfWriter() override;
    Q_DISABLE_COPY_MOVE(TPdfWriter)

    void SetTitle(const QString& title);
    void SetCreator(const QString& creator);

    /// Ends the page and starts the next one; the painter stays active and keeps its state.
    void NewPage();
    /// Draws the glyphs at `origin` in the painter's coordinates, with its pen, as
    /// QPainter::drawGlyphRun does; `text` is what they show. Texts drawn otherwise become
    /// outlines, which a reader cannot search.
    void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                      QStringView text);

    /// Whether the file shows this font as QPrinter's output would: a face of outlines that may
    /// be embedded and needs no bold or slant made up for it.
    static bool Embeds(const QFont& font);
    /// The font that lays plain lines of `font` out without QTextLayout for this file, kept
    /// while the file is written, so that it learns the pairs of its characters once.
    glyphs::TPlainFont& PlainFont(const QFont& font);

    /// Whether a file of that name can be written: its folder is there and may be written, and
    /// no read-only file bears the name.
    static bool CanWrite(const QString& fileName);

    /// The file, once the painter has ended.
    QByteArray Data() const;
    /// Writes the file through the one save routine; raises EFileError.
    void Save(const QString& fileName) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<TPdfEngine> m_engine;
    std::vector<std::pair<QFont, std::unique_ptr<glyphs::TPlainFont>>> m_plainFonts;
};

} // namespace tessara::print
