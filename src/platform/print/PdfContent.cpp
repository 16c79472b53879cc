#include "platform/print/PdfContent.h"

#include <QPainterPath>

#include <charconv>
#include <cmath>

namespace tessara::print {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHex16(std::string& out, quint32 value) {
    const char digits[4] = {HexDigits[(value >> 12) & 15], HexDigits[(value >> 8) & 15],
                            HexDigits[(value >> 4) & 15], HexDigits[value & 15]};
    out.append(digits, 4);
}

/// Line caps and joins by their PDF numbers.
int CapNumber(Qt::PenCapStyle cap) {
    return cap == Qt::RoundCap ? 1 : cap == Qt::SquareCap ? 2 : 0;
}

int JoinNumber(Qt::PenJoinStyle join) {
    return join == Qt::RoundJoin ? 1 : join == Qt::BevelJoin ? 2 : 0;
}

} // namespace

namespace {

/// Writes the number with at most three decimals into `buffer`, which holds 32 characters, and
/// answers where it ends.
char* FormatNumber(char* buffer, double value) {
    if (!(std::abs(value) < 1e15)) // a thousandth of a pixel beyond any page; NaN too
        value = 0;
    auto thousandths = std::llround(value * 1000);
    char* end = buffer;
    if (thousandths < 0) {
        *end++ = '-';
        thousandths = -thousandths;
    }
    end = std::to_chars(end, buffer + 32, thousandths / 1000).ptr;
    if (int fraction = static_cast<int>(thousandths % 1000); fraction != 0) {
        *end++ = '.';
        for (int unit = 100; fraction != 0; unit /= 10) {
            *end++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    return end;
}

} // namespace

void TPdfContent::AppendNumber(QByteArray& out, double value) {
    char buffer[32];
    out.append(buffer, FormatNumber(buffer, value) - buffer);
}

void TPdfContent::Number(double value) {
    char buffer[32];
    m_data.append(buffer, static_cast<size_t>(FormatNumber(buffer, value) - buffer));
}

void TPdfContent::Begin(double scale, int height) {
    m_data.clear();
    Number(scale);
    m_data += " 0 0 ";
    Number(-scale);
    m_data += " 0 " + std::to_string(height) + " cm\nq\n";
    ForgetState();
}

QByteArray TPdfContent::End() {
    m_data += "Q\n";
    const QByteArray content(m_data.data(), static_cast<qsizetype>(m_data.size()));
    m_data.clear();
    return content;
}

void TPdfContent::RestartState() {
    m_data += "Q q\n";
    ForgetState();
}

void TPdfContent::ForgetState() {
    m_fillSet = m_strokeSet = m_dashSet = false;
    m_width = -1;
    m_cap = m_join = -1;
    m_fillAlpha = m_strokeAlpha = 1000;
    m_font = -1;
}

void TPdfContent::FillColor(const QColor& color) {
    const QRgb rgb = color.rgb() & RGB_MASK;
    if (m_fillSet && m_fill == rgb)
        return;
    m_fillSet = true;
    m_fill = rgb;
    Rgb(rgb, "rg\n");
}

void TPdfContent::Rgb(QRgb rgb, const char* setter) {
    // Three decimals tell every level of a byte apart.
    for (const int part : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        Number(part / 255.0);
        m_data += ' ';
    }
    m_data += setter;
}

void TPdfContent::StrokeStyle(const QColor& color, double width, Qt::PenCapStyle cap,
                              Qt::PenJoinStyle join, const std::vector<double>& dashes,
                              double offset) {
    const QRgb rgb = color.rgb() & RGB_MASK;
    if (!m_strokeSet || m_stroke != rgb) {
        m_strokeSet = true;
        m_stroke = rgb;
        Rgb(rgb, "RG\n");
    }
    if (width != m_width) {
        m_width = width;
        Number(width);
        m_data += " w\n";
    }
    if (CapNumber(cap) != m_cap) {
        m_cap = CapNumber(cap);
        m_data += std::to_string(m_cap) + " J\n";
    }
    if (JoinNumber(join) != m_join) {
        m_join = JoinNumber(join);
        m_data += std::to_string(m_join) + " j\n";
    }
    if (!m_dashSet || dashes != m_dashes || offset != m_dashOffset) {
        m_dashSet = true;
        m_dashes = dashes;
        m_dashOffset = offset;
        m_data += '[';
        for (const double dash : dashes) {
            Number(dash);
            m_data += ' ';
        }
        m_data += "] ";
        Number(dashes.empty() ? 0 : offset);
        m_data += " d\n";
    }
}

void TPdfContent::Alpha(bool stroke, int thousandths, const QByteArray& name) {
    int& current = stroke ? m_strokeAlpha : m_fillAlpha;
    if (thousandths == current)
        return;
    current = thousandths;
    m_data += '/';
    m_data += name.toStdString();
    m_data += " gs\n";
}

void TPdfContent::Rect(const QRectF& rect) {
    Number(rect.x());
    m_data += ' ';
    Number(rect.y());
    m_data += ' ';
    Number(rect.width());
    m_data += ' ';
    Number(rect.height());
    m_data += " re\n";
}

void TPdfContent::Path(const QPainterPath& path) {
    QPointF start;
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        const auto point = [this](const QPainterPath::Element& at) {
            Number(at.x);
            m_data += ' ';
            Number(at.y);
            m_data += ' ';
        };
        if (element.isMoveTo()) {
            if (index > 0 && QPointF(path.elementAt(index - 1)) == start)
                m_data += "h\n";
            start = element;
            point(element);
            m_data += "m\n";
        } else if (element.isLineTo()) {
            point(element);
            m_data += "l\n";
        } else if (element.isCurveTo() && index + 2 < path.elementCount()) {
            point(element);
            point(path.elementAt(index + 1));
            point(path.elementAt(index + 2));
            m_data += "c\n";
            index += 2;
        }
    }
    if (path.elementCount() > 2 && QPointF(path.elementAt(path.elementCount() - 1)) == start)
        m_data += "h\n";
}

void TPdfContent::Image(const QTransform& place, const QByteArray& name) {
    m_data += "q ";
    for (const double value :
         {place.m11(), place.m12(), place.m21(), place.m22(), place.dx(), place.dy()}) {
        Number(value);
        m_data += ' ';
    }
    m_data += "cm /";
    m_data += name.toStdString();
    m_data += " Do Q\n";
}

void TPdfContent::Glyphs(int font, double size, const QTransform& matrix, const QPointF& origin,
                         const QList<quint32>& glyphs, const QList<QPointF>& positions,
                         const std::function<double(quint32)>& width, TMadeUp madeUp) {
    if (glyphs.isEmpty())
        return;
    if (madeUp.Stroke > 0) {
        // Filled and outlined, in a state of their own that ends with them.
        m_data += "q ";
        Rgb(m_fill, "RG ");
        Number(madeUp.Stroke);
        m_data += " w 0 j 2 Tr\n";
        m_font = -1;
    }
    m_data += "BT\n";
    if (font != m_font || size != m_fontSize) {
        m_font = font;
        m_fontSize = size;
        m_data += "/F" + std::to_string(font) + ' ';
        Number(size);
        m_data += " Tf\n";
    }
    bool inHex = false;
    QPointF last;
    double advance = 0; ///< of the glyph before, in thousandths of the size
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
        const QPointF at = origin + positions.value(index);
        // A glyph off the line of the one before starts a line of its own.
        if (index == 0 || at.y() != last.y()) {
            if (index > 0)
                m_data += inHex ? ">] TJ\n" : "] TJ\n";
            const QPointF device = matrix.map(at);
            for (const double value :
                 {matrix.m11(), matrix.m12(), madeUp.Slant * matrix.m11() - matrix.m21(),
                  madeUp.Slant * matrix.m12() - matrix.m22(), device.x(), device.y()}) {
                Number(value);
                m_data += ' ';
            }
            m_data += "Tm\n[<";
            inHex = true;
        } else {
            const double shift = advance - (at.x() - last.x()) * 1000 / size;
            if (std::abs(shift) >= 0.0005) {
                if (inHex)
                    m_data += '>';
                Number(shift);
                m_data += '<';
                inHex = true;
            }
        }
        AppendHex16(m_data, glyphs[index]);
        last = at;
        advance = width(glyphs[index]);
    }
    m_data += ">] TJ\nET\n";
    if (madeUp.Stroke > 0) {
        m_data += "Q\n";
        m_font = -1;
    }
}

} // namespace tessara::print
