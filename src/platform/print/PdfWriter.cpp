#include "platform/print/PdfWriter.h"

#include "platform/core/Files.h"
#include "platform/glyphs/PlainFont.h"
#include "platform/print/PdfContent.h"
#include "platform/print/PdfFont.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <deque>
#include <future>
#include <optional>

namespace tessara::print {

namespace {

/// The objects that every file has, by their numbers; the others follow.
enum : int { obCatalog = 1, obPages, obResources, obInfo, obFirstFree };

/// Streams are compressed at zlib's default level: for content streams it runs beside the
/// drawing, where it costs no more time than the fastest level and leaves a sixth less.
constexpr int ContentCompression = 6;
constexpr int FontCompression = 6;
/// The slant of a made-up italic, of the glyphs' height, and the outline of a made-up bold, of
/// their size: the ones the screen's font engine makes up.
constexpr double MadeUpSlant = 0.2126;
constexpr double MadeUpStroke = 1.0 / 24;
/// Pages compressed at a time while the next ones are drawn.
constexpr size_t MostCompressing = 4;

QByteArray Deflated(const QByteArray& data, int level) {
    return qCompress(data, level).mid(4); // qCompress puts the length before the zlib stream
}

/// A text string of the document's information: UTF-16 with its byte order mark.
QByteArray TextString(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0');
    return hex + '>';
}

/// A PDF name made of the letters and digits of a font's name.
QByteArray FontName(const QRawFont& font) {
    QByteArray name;
    for (const QChar c : font.familyName() + u'-' + font.styleName()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
            c == u'-')
            name += static_cast<char>(c.unicode());
    }
    return name.isEmpty() ? "Font" : name;
}

/// Six capitals that tell this subset of the face from others, as the standard asks.
QByteArray SubsetTag(const QByteArray& name, const std::set<quint32>& glyphs) {
    size_t hash = qHash(name);
    for (const quint32 glyph : glyphs)
        hash = hash * 31 + glyph;
    QByteArray tag;
    for (int letter = 0; letter < 6; ++letter, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    return tag + '+';
}

} // namespace

/// The paint engine behind TPdfWriter: QPainter keeps the state, and this class writes each
/// drawing in device pixels with only the state that changed since the last one.
class TPdfEngine : public QPaintEngine {
public:
    TPdfEngine(const QPageLayout& layout, int resolution)
        : QPaintEngine(AllFeatures), m_layout(layout), m_resolution(resolution) {}

    bool begin(QPaintDevice*) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRect* rects, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    Type type() const override { return User; }

    void NewPage();
    void DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                      QStringView text);

    QString Title;
    QString Creator;
    QByteArray File;
    QPageLayout Layout() const { return m_layout; }
    int Resolution() const { return m_resolution; }

private:
    struct TPendingRun {
        QPointF Origin;
        const QGlyphRun* Run = nullptr;
        QStringView Text;
    };
    struct TFace {
        QRawFont Raw;
        std::optional<TFontFace> File;
        std::set<quint32> Glyphs;
        std::map<quint32, QString> Characters;
    };
    /// A page whose content is being compressed beside the drawing of the next ones.
    struct TCompressing {
        int Contents = 0;
        int Page = 0;
        std::future<QByteArray> Data;
    };
    struct TSize {
        int Face = 0;
        double Size = 0;
        std::map<quint32, double> Widths; ///< thousandths of the size
    };

    int NewObject();
    void WriteObject(int number, const QByteArray& body);
    void WriteStream(int number, QByteArray dictionary, const QByteArray& data, int level);
    void WriteDeflated(int number, QByteArray dictionary, const QByteArray& bytes, bool deflated);
    void WriteCompressedPage();
    void StartPage();
    void EndPage();
    void WriteFonts(QByteArray& resources);
    void WriteFile();

    /// Brings the clip of the content up to the painter's before a drawing.
    void EnsureClip();
    void SetClip(const QPainterPath& path, Qt::ClipOperation operation);
    bool SetFill(const QColor& color);
    bool SetStroke();
    void SetAlpha(bool stroke, double alpha);
    void WriteRect(const QRectF& rect);
    void Paint(bool fill, bool stroke, Qt::FillRule rule);
    void WriteGlyphs(const TPendingRun& pending);
    void WriteOutlines(const TPendingRun& pending);
    int SizeOf(const QRawFont& font);

    QPageLayout m_layout;
    int m_resolution;
    std::vector<qsizetype> m_offsets{0}; ///< of each object, by its number
    std::vector<int> m_pages;
    std::deque<TCompressing> m_compressing;
    TPdfContent m_content;
    bool m_ended = false;

    QTransform m_matrix;
    QPen m_pen;
    QBrush m_brush;
    double m_opacity = 1;
    std::optional<QPainterPath> m_clip; ///< in device pixels; none: the whole page
    bool m_clipDirty = false;

    std::vector<TFace> m_faces;
    std::vector<TSize> m_sizes;
    std::vector<std::pair<QRawFont, int>> m_sizeOfFont;
    std::map<std::array<qint64, 5>, QByteArray> m_images; ///< by image and part
    /// The names of the graphics states that set an opacity of outlines (true) or of fills, by
    /// that and the opacity in thousandths.
    std::map<std::pair<bool, int>, QByteArray> m_alphas;
    std::vector<std::pair<QByteArray, int>> m_imageObjects;
    std::optional<TPendingRun> m_pending;
};

// ---- the file ----

int TPdfEngine::NewObject() {
    m_offsets.push_back(-1);
    return static_cast<int>(m_offsets.size()) - 1;
}

void TPdfEngine::WriteObject(int number, const QByteArray& body) {
    m_offsets[number] = File.size();
    File += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

void TPdfEngine::WriteStream(int number, QByteArray dictionary, const QByteArray& data, int level) {
    WriteDeflated(number, std::move(dictionary), level > 0 ? Deflated(data, level) : data,
                  level > 0);
}

void TPdfEngine::WriteDeflated(int number, QByteArray dictionary, const QByteArray& bytes,
                               bool deflated) {
    if (deflated)
        dictionary += " /Filter /FlateDecode";
    m_offsets[number] = File.size();
    File += QByteArray::number(number) + " 0 obj\n<< " + dictionary + " /Length " +
            QByteArray::number(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream\nendobj\n";
}

bool TPdfEngine::begin(QPaintDevice*) {
    File = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    m_offsets.assign(obFirstFree, -1);
    m_pages.clear();
    m_ended = false;
    StartPage();
    return true;
}

bool TPdfEngine::end() {
    EndPage();
    while (!m_compressing.empty())
        WriteCompressedPage();
    WriteFile();
    m_ended = true;
    return true;
}

void TPdfEngine::StartPage() {
    const double scale = 72.0 / m_resolution;
    m_content.Begin(scale, m_layout.fullRectPoints().height());
    m_clipDirty = m_clip.has_value();
}

void TPdfEngine::EndPage() {
    const int contents = NewObject();
    const int page = NewObject();
    m_pages.push_back(page);
    m_compressing.push_back(
        {contents, page, std::async(std::launch::async, [data = m_content.End()] {
             return Deflated(data, ContentCompression);
         })});
    while (m_compressing.size() > MostCompressing)
        WriteCompressedPage();
}

void TPdfEngine::WriteCompressedPage() {
    TCompressing done = std::move(m_compressing.front());
    m_compressing.pop_front();
    WriteDeflated(done.Contents, {}, done.Data.get(), true);
    const QRect paper = m_layout.fullRectPoints();
    WriteObject(done.Page, "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 " +
                               QByteArray::number(paper.width()) + ' ' +
                               QByteArray::number(paper.height()) + "] /Contents " +
                               QByteArray::number(done.Contents) + " 0 R >>");
}

void TPdfEngine::NewPage() {
    EndPage();
    StartPage();
}

void TPdfEngine::WriteFile() {
    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    WriteFonts(resources);
    if (!m_imageObjects.empty()) {
        resources += " /XObject <<";
        for (const auto& [name, object] : m_imageObjects)
            resources += " /" + name + ' ' + QByteArray::number(object) + " 0 R";
        resources += " >>";
    }
    if (!m_alphas.empty()) {
        resources += " /ExtGState <<";
        for (const auto& [alpha, name] : m_alphas) {
            const QByteArray value = QByteArray::number(alpha.second / 1000.0);
            resources += " /" + name + (alpha.first ? " << /CA " : " << /ca ") + value + " >>";
        }
        resources += " >>";
    }
    WriteObject(obResources, resources + " >>");
    QByteArray kids;
    for (const int page : m_pages)
        kids += QByteArray::number(page) + " 0 R ";
    WriteObject(obPages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             QByteArray::number(m_pages.size()) + " >>");
    WriteObject(obCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    const QByteArray date = QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1();
    WriteObject(obInfo, "<< /Title " + TextString(Title) + " /Creator " + TextString(Creator) +
                            " /CreationDate (D:" + date + "Z) >>");
    const qsizetype table = File.size();
    File += "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n";
    for (size_t number = 1; number < m_offsets.size(); ++number)
        File += QByteArray::number(m_offsets[number]).rightJustified(10, '0') + " 00000 n \n";
    File += "trailer\n<< /Size " + QByteArray::number(m_offsets.size()) +
            " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
}

void TPdfEngine::WriteFonts(QByteArray& resources) {
    std::vector<int> descriptors(m_faces.size(), 0);
    std::vector<int> maps(m_faces.size(), 0);
    std::vector<int> glyphMaps(m_faces.size(), 0);
    std::vector<int> encodings(m_faces.size(), 0);
    std::vector<bool> compact(m_faces.size(), false);
    /// The identifiers of glyphs that a face's map on the pages gives to them, when other.
    std::vector<std::map<quint32, quint32>> identifiers(m_faces.size());
    std::vector<QByteArray> names(m_faces.size());
    for (size_t index = 0; index < m_faces.size(); ++index) {
        const TFace& face = m_faces[index];
        if (!face.File || face.Glyphs.empty())
            continue;
        const TFontFace& file = *face.File;
        const QByteArray name = FontName(face.Raw);
        names[index] = SubsetTag(name, face.Glyphs) + name;
        const std::optional<TFontSubset> subset = file.Subset(face.Raw, face.Glyphs);
        // A face that cannot be cut down is named without its file: the texts still read.
        QByteArray program;
        if (subset && file.Compact()) {
            const int fontFile = NewObject();
            WriteStream(fontFile, "/Subtype /CIDFontType0C", subset->File, FontCompression);
            program = " /FontFile3 " + QByteArray::number(fontFile) + " 0 R";
            bool identity = true;
            for (const auto& [glyph, identifier] : subset->Identifiers)
                identity = identity && glyph == identifier;
            if (!identity) {
                identifiers[index] = subset->Identifiers;
                encodings[index] = NewObject();
                WriteStream(encodings[index],
                            "/Type /CMap /CMapName /" + names[index] +
                                "-Glyphs /CIDSystemInfo << /Registry (Adobe) /Ordering "
                                "(Identity) /Supplement 0 >>",
                            GlyphMap(names[index] + "-Glyphs", subset->Identifiers),
                            FontCompression);
            }
        } else if (subset) {
            const int fontFile = NewObject();
            WriteStream(fontFile, "/Length1 " + QByteArray::number(subset->File.size()),
                        subset->File, FontCompression);
            program = " /FontFile2 " + QByteArray::number(fontFile) + " 0 R";
            // The pages name glyphs by the face's numbers, the subset by its own.
            QByteArray numbers((*face.Glyphs.rbegin() + 1) * 2, '\0');
            for (const auto& [glyph, number] : subset->Glyphs) {
                numbers[glyph * 2] = static_cast<char>(number >> 8);
                numbers[glyph * 2 + 1] = static_cast<char>(number);
            }
            glyphMaps[index] = NewObject();
            WriteStream(glyphMaps[index], {}, numbers, FontCompression);
        }
        compact[index] = file.Compact();
        const double unit = 1000.0 / file.UnitsPerEm();
        const auto scaled = [unit](int value) { return QByteArray::number(qRound(value * unit)); };
        const auto& box = file.BoundingBox();
        descriptors[index] = NewObject();
        WriteObject(descriptors[index],
                    "<< /Type /FontDescriptor /FontName /" + names[index] + " /Flags " +
                        QByteArray::number(file.Italic() ? 4 | 64 : 4) + " /FontBBox [" +
                        scaled(box[0]) + ' ' + scaled(box[1]) + ' ' + scaled(box[2]) + ' ' +
                        scaled(box[3]) + "] /ItalicAngle " +
                        QByteArray::number(file.ItalicAngle()) + " /Ascent " +
                        scaled(file.Ascent()) + " /Descent " + scaled(file.Descent()) +
                        " /CapHeight " + scaled(file.CapHeight()) + " /StemV " +
                        QByteArray(file.Bold() ? "120" : "80") + program + " >>");
        // The characters of the texts come first: the font's own map may show a glyph for
        // several characters, such as a radical beside its ideograph.
        std::map<quint32, QString> characters = face.Characters;
        const std::vector<char16_t> first = file.FirstCharacters(face.Raw);
        for (const quint32 glyph : face.Glyphs) {
            if (glyph < first.size() && first[glyph] != 0)
                characters.try_emplace(glyph, QChar(first[glyph]));
        }
        maps[index] = NewObject();
        WriteStream(maps[index], {}, ToUnicodeMap(characters), FontCompression);
    }
    resources += " /Font <<";
    for (size_t index = 0; index < m_sizes.size(); ++index) {
        const TSize& size = m_sizes[index];
        if (!descriptors[size.Face])
            continue;
        QByteArray widths;
        const std::map<quint32, quint32>& mapped = identifiers[size.Face];
        for (const auto& [glyph, width] : size.Widths) {
            const auto identifier = mapped.find(glyph);
            widths +=
                QByteArray::number(identifier == mapped.end() ? glyph : identifier->second) + " [";
            TPdfContent::AppendNumber(widths, width);
            widths += "] ";
        }
        const int font = NewObject();
        const int descendant = NewObject();
        const QByteArray& name = names[size.Face];
        const QByteArray glyphMap =
            compact[size.Face] ? QByteArray()
            : glyphMaps[size.Face]
                ? " /CIDToGIDMap " + QByteArray::number(glyphMaps[size.Face]) + " 0 R"
                : QByteArray(" /CIDToGIDMap /Identity");
        WriteObject(descendant,
                    "<< /Type /Font /Subtype /" +
                        QByteArray(compact[size.Face] ? "CIDFontType0" : "CIDFontType2") +
                        " /BaseFont /" + name +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
                        ">> /FontDescriptor " +
                        QByteArray::number(descriptors[size.Face]) + " 0 R /DW 0 /W [" + widths +
                        "]" + glyphMap + " >>");
        const QByteArray encoding = encodings[size.Face]
                                        ? QByteArray::number(encodings[size.Face]) + " 0 R"
                                        : QByteArray("/Identity-H");
        WriteObject(font, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                              encoding + " /DescendantFonts [" + QByteArray::number(descendant) +
                              " 0 R] /ToUnicode " + QByteArray::number(maps[size.Face]) +
                              " 0 R >>");
        resources += " /F" + QByteArray::number(index) + ' ' + QByteArray::number(font) + " 0 R";
    }
    resources += " >>";
}

// ---- the painter's state ----

void TPdfEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        m_matrix = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyOpacity)
        m_opacity = state.opacity();
    if (flags & DirtyClipEnabled && !state.isClipEnabled()) {
        m_clip.reset();
        m_clipDirty = true;
    }
    if (flags & DirtyClipRegion) {
        QPainterPath path;
        path.addRegion(state.clipRegion());
        SetClip(path, state.clipOperation());
    }
    if (flags & DirtyClipPath)
        SetClip(state.clipPath(), state.clipOperation());
}

void TPdfEngine::SetClip(const QPainterPath& path, Qt::ClipOperation operation) {
    m_clipDirty = true;
    if (operation == Qt::NoClip) {
        m_clip.reset();
        return;
    }
    QPainterPath mapped = m_matrix.map(path);
    if (operation == Qt::IntersectClip && m_clip) {
        const bool rects = m_clip->elementCount() == 5 && mapped.elementCount() == 5 &&
                           m_matrix.type() <= QTransform::TxScale;
        if (rects) { // the usual case, without the cost of intersecting paths
            QPainterPath both;
            both.addRect(m_clip->boundingRect() & mapped.boundingRect());
            mapped = both;
        } else {
            mapped = m_clip->intersected(mapped);
        }
    }
    m_clip = mapped;
}

void TPdfEngine::EnsureClip() {
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    m_content.RestartState();
    if (!m_clip)
        return;
    if (m_clip->isEmpty()) {
        m_content.Raw("0 0 0 0 re W n\n");
        return;
    }
    m_content.Path(*m_clip);
    m_content.Raw(m_clip->fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
}

bool TPdfEngine::SetFill(const QColor& color) {
    const double alpha = color.alphaF() * m_opacity;
    if (alpha <= 0)
        return false;
    SetAlpha(false, alpha);
    m_content.FillColor(color);
    return true;
}

bool TPdfEngine::SetStroke() {
    if (m_pen.style() == Qt::NoPen)
        return false;
    const QColor color = m_pen.color();
    const double alpha = color.alphaF() * m_opacity;
    if (alpha <= 0)
        return false;
    SetAlpha(true, alpha);
    const double scale = std::sqrt(std::abs(m_matrix.determinant()));
    // A pen of no width draws the thinnest line that the reader can show, as in QPrinter's files.
    const double width = m_pen.widthF() <= 0  ? 0
                         : m_pen.isCosmetic() ? std::max(1.0, m_pen.widthF())
                                              : m_pen.widthF() * scale;
    const double unit = m_pen.widthF() > 0 ? width : 1;
    std::vector<double> dashes;
    if (m_pen.style() != Qt::SolidLine) {
        for (const qreal dash : m_pen.dashPattern())
            dashes.push_back(dash * unit);
    }
    m_content.StrokeStyle(color, width, m_pen.capStyle(), m_pen.joinStyle(), dashes,
                          m_pen.dashOffset() * unit);
    return true;
}

void TPdfEngine::SetAlpha(bool stroke, double alpha) {
    const int thousandths = qBound(0, qRound(alpha * 1000), 1000);
    if (thousandths == m_content.CurrentAlpha(stroke))
        return;
    QByteArray& name = m_alphas[{stroke, thousandths}];
    if (name.isEmpty())
        name = (stroke ? "GS" : "GF") + QByteArray::number(m_alphas.size());
    m_content.Alpha(stroke, thousandths, name);
}

// ---- drawings ----

void TPdfEngine::WriteRect(const QRectF& rect) {
    if (m_matrix.type() <= QTransform::TxScale)
        return m_content.Rect(m_matrix.mapRect(rect));
    QPainterPath path;
    path.addRect(rect);
    m_content.Path(m_matrix.map(path));
}

void TPdfEngine::Paint(bool fill, bool stroke, Qt::FillRule rule) {
    const bool oddEven = rule == Qt::OddEvenFill;
    m_content.Raw(fill && stroke ? (oddEven ? "B*\n" : "B\n")
                  : fill         ? (oddEven ? "f*\n" : "f\n")
                                 : "S\n");
}

void TPdfEngine::drawRects(const QRect* rects, int count) {
    for (int index = 0; index < count; ++index) {
        const QRectF rect(rects[index]);
        drawRects(&rect, 1);
    }
}

void TPdfEngine::drawRects(const QRectF* rects, int count) {
    EnsureClip();
    for (int index = 0; index < count; ++index) {
        const bool fill =
            m_brush.style() != Qt::NoBrush && !rects[index].isEmpty() && SetFill(m_brush.color());
        const bool stroke = SetStroke();
        if (!fill && !stroke)
            continue;
        WriteRect(rects[index]);
        Paint(fill, stroke, Qt::WindingFill);
    }
}

void TPdfEngine::drawLines(const QLineF* lines, int count) {
    EnsureClip();
    if (!SetStroke())
        return;
    for (int index = 0; index < count; ++index) {
        QPainterPath path(lines[index].p1());
        path.lineTo(lines[index].p2());
        m_content.Path(m_matrix.map(path));
    }
    m_content.Raw("S\n");
}

void TPdfEngine::drawPath(const QPainterPath& path) {
    EnsureClip();
    const bool fill = m_brush.style() != Qt::NoBrush && SetFill(m_brush.color());
    const bool stroke = SetStroke();
    if (!fill && !stroke)
        return;
    m_content.Path(m_matrix.map(path));
    Paint(fill, stroke, path.fillRule());
}

void TPdfEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 2)
        return;
    QPainterPath path(points[0]);
    for (int index = 1; index < count; ++index)
        path.lineTo(points[index]);
    if (mode == PolylineMode) {
        const QBrush brush = std::exchange(m_brush, Qt::NoBrush);
        drawPath(path);
        m_brush = brush;
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
}

void TPdfEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) {
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void TPdfEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                           Qt::ImageConversionFlags) {
    const QRect part = source.toAlignedRect() & image.rect();
    if (part.isEmpty() || rect.isEmpty())
        return;
    QByteArray& name =
        m_images[{image.cacheKey(), part.x(), part.y(), part.width(), part.height()}];
    if (name.isEmpty()) {
        name = "Im" + QByteArray::number(m_images.size());
        const QImage piece = part == image.rect() ? image : image.copy(part);
        const QImage rgb = piece.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(rgb.width() * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        const QByteArray size = "/Width " + QByteArray::number(rgb.width()) + " /Height " +
                                QByteArray::number(rgb.height()) + " /BitsPerComponent 8";
        QByteArray dictionary = "/Type /XObject /Subtype /Image " + size;
        if (piece.hasAlphaChannel()) {
            const QImage alpha = piece.convertToFormat(QImage::Format_Alpha8);
            QByteArray mask;
            for (int y = 0; y < alpha.height(); ++y)
                mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
            const int maskObject = NewObject();
            WriteStream(maskObject,
                        "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", mask,
                        FontCompression);
            dictionary += " /SMask " + QByteArray::number(maskObject) + " 0 R";
        }
        const int object = NewObject();
        WriteStream(object, dictionary + " /ColorSpace /DeviceRGB", pixels, FontCompression);
        m_imageObjects.emplace_back(name, object);
    }
    EnsureClip();
    SetAlpha(false, m_opacity);
    // The image fills the unit square, its first row at the top.
    const QTransform place(rect.width(), 0, 0, -rect.height(), rect.left(), rect.bottom());
    m_content.Image(place * m_matrix, name);
}

void TPdfEngine::drawTextItem(const QPointF& position, const QTextItem& item) {
    if (!m_pending)
        return QPaintEngine::drawTextItem(position, item); // outlines through drawPath
    const TPendingRun pending = *m_pending;
    m_pending.reset();
    EnsureClip();
    if (!SetFill(m_pen.color()))
        return;
    const TFace& face = m_faces[m_sizes[SizeOf(pending.Run->rawFont())].Face];
    if (face.File && face.File->Embeddable())
        WriteGlyphs(pending);
    else
        WriteOutlines(pending);
}

void TPdfEngine::DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                              QStringView text) {
    // The painter brings the state up to date and hands the run on to drawTextItem, together
    // with the decorations of the font, which come as lines.
    m_pending = TPendingRun{origin, &run, text};
    painter.drawGlyphRun(origin, run);
    m_pending.reset();
}

int TPdfEngine::SizeOf(const QRawFont& font) {
    for (const auto& [known, size] : m_sizeOfFont) {
        if (known == font)
            return size;
    }
    // Raw fonts of one face at other sizes share its file; the "head" table tells apart faces
    // of the same name from other files.
    const QString family = font.familyName();
    const QString style = font.styleName();
    const QByteArray head = font.fontTable("head");
    int face = 0;
    while (face < static_cast<int>(m_faces.size()) &&
           (m_faces[face].Raw.familyName() != family || m_faces[face].Raw.styleName() != style ||
            m_faces[face].Raw.fontTable("head") != head))
        ++face;
    if (face == static_cast<int>(m_faces.size()))
        m_faces.push_back({font, TFontFace::Read(font), {}, {}});
    int size = 0;
    while (size < static_cast<int>(m_sizes.size()) &&
           (m_sizes[size].Face != face || m_sizes[size].Size != font.pixelSize()))
        ++size;
    if (size == static_cast<int>(m_sizes.size()))
        m_sizes.push_back({face, font.pixelSize(), {}});
    m_sizeOfFont.emplace_back(font, size);
    return size;
}

void TPdfEngine::WriteGlyphs(const TPendingRun& pending) {
    const QGlyphRun& run = *pending.Run;
    const QRawFont font = run.rawFont();
    const int sizeIndex = SizeOf(font);
    TSize& size = m_sizes[sizeIndex];
    TFace& face = m_faces[size.Face];
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // Widths of glyphs new to this size, and the characters of glyphs new to the face.
    QList<quint32> fresh;
    bool unnamed = false;
    for (const quint32 glyph : glyphs) {
        if (!size.Widths.contains(glyph) && !fresh.contains(glyph))
            fresh.append(glyph);
        unnamed = unnamed || !face.Characters.contains(glyph);
    }
    if (!fresh.isEmpty()) {
        const QList<QPointF> advances =
            font.advancesForGlyphIndexes(fresh, QRawFont::UseDesignMetrics);
        for (qsizetype index = 0; index < fresh.size(); ++index) {
            const double width = std::round(advances[index].x() / size.Size * 1e6) / 1e3;
            size.Widths[fresh[index]] = width;
            face.Glyphs.insert(fresh[index]);
        }
    }
    if (unnamed) {
        for (qsizetype at = 0; at < pending.Text.size();) {
            const qsizetype length = pending.Text[at].isHighSurrogate() ? 2 : 1;
            const QString character = pending.Text.mid(at, length).toString();
            const QList<quint32> shown = font.glyphIndexesForString(character);
            // A character that the font lacks shows as glyph 0, which stands for no text.
            if (shown.size() == 1 && shown[0] != 0 && glyphs.contains(shown[0]))
                face.Characters.try_emplace(shown[0], character);
            at += length;
        }
    }
    // A substitute face that lacks the slant or the weight asked for has them made up, as the
    // screen shows it.
    TMadeUp madeUp;
    if (font.style() != QFont::StyleNormal && !face.File->Italic())
        madeUp.Slant = MadeUpSlant;
    if (font.weight() >= QFont::Bold && !face.File->Bold()) {
        madeUp.Stroke = size.Size * MadeUpStroke;
        SetAlpha(true, m_pen.color().alphaF() * m_opacity);
    }
    m_content.Glyphs(
        sizeIndex, size.Size, m_matrix, pending.Origin, glyphs, positions,
        [&size](quint32 glyph) { return size.Widths[glyph]; }, madeUp);
}

void TPdfEngine::WriteOutlines(const TPendingRun& pending) {
    const QGlyphRun& run = *pending.Run;
    const QRawFont font = run.rawFont();
    QPainterPath outlines;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype index = 0; index < glyphs.size(); ++index)
        outlines.addPath(
            font.pathForGlyph(glyphs[index]).translated(pending.Origin + positions.value(index)));
    m_content.Path(m_matrix.map(outlines));
    m_content.Raw("f\n");
}

// ---- the device ----

TPdfWriter::TPdfWriter(const QPageLayout& layout, int resolution)
    : m_engine(std::make_unique<TPdfEngine>(layout, resolution)) {}

TPdfWriter::~TPdfWriter() = default;

void TPdfWriter::SetTitle(const QString& title) {
    m_engine->Title = title;
}

void TPdfWriter::SetCreator(const QString& creator) {
    m_engine->Creator = creator;
}

void TPdfWriter::NewPage() {
    m_engine->NewPage();
}

void TPdfWriter::DrawGlyphRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run,
                              QStringView text) {
    m_engine->DrawGlyphRun(painter, origin, run, text);
}

glyphs::TPlainFont& TPdfWriter::PlainFont(const QFont& font) {
    for (const auto& [known, plain] : m_plainFonts) {
        if (known == font)
            return *plain;
    }
    return *m_plainFonts.emplace_back(font, std::make_unique<glyphs::TPlainFont>(font)).second;
}

bool TPdfWriter::Embeds(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const std::optional<TFontFace> face = TFontFace::Read(raw);
    return face && face->Embeddable() && face->Bold() == (font.weight() >= QFont::DemiBold) &&
           (face->Italic() || font.style() == QFont::StyleNormal);
}

bool TPdfWriter::CanWrite(const QString& fileName) {
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    return !fileName.isEmpty() && folder.isDir() && folder.isWritable() && !file.isDir() &&
           !IsReadOnlyFile(fileName);
}

QByteArray TPdfWriter::Data() const {
    return m_engine->File;
}

void TPdfWriter::Save(const QString& fileName) const {
    SaveFile(fileName, m_engine->File);
}

QPaintEngine* TPdfWriter::paintEngine() const {
    return m_engine.get();
}

int TPdfWriter::metric(PaintDeviceMetric metric) const {
    const QPageLayout layout = m_engine->Layout();
    const int resolution = m_engine->Resolution();
    switch (metric) {
    case PdmWidth:
        return layout.fullRectPixels(resolution).width();
    case PdmHeight:
        return layout.fullRectPixels(resolution).height();
    case PdmWidthMM:
        return qRound(layout.fullRect(QPageLayout::Millimeter).width());
    case PdmHeightMM:
        return qRound(layout.fullRect(QPageLayout::Millimeter).height());
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return resolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace tessara::print
