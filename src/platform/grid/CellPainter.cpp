#include "platform/grid/CellPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace tessara {
namespace {

constexpr qsizetype LongestPaintedText = 1000;
constexpr qsizetype LongestHint = 4000;
constexpr qsizetype LongestUnwrappedHint = 100;
constexpr int IconSize = 16;
constexpr qreal CheckBoxSize = 12;

/// Antialiased drawing round the middle of a rectangle.
class TMarkScope {
public:
    TMarkScope(QPainter& painter, const QRect& rect) : m_painter(painter) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(rect.center() + QPointF(0.5, 0.5));
        painter.setPen(Qt::NoPen);
    }
    ~TMarkScope() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(TMarkScope)

private:
    QPainter& m_painter;
};

QString OneLine(const QString& text) {
    QString line = text.left(LongestPaintedText);
    if (std::ranges::any_of(std::as_const(line), [](QChar c) { return c < u' '; }))
        line.remove(u'\r').replace(u'\n', u' ').replace(u'\t', u' ');
    return line;
}

QPainterPath Stroke(const QPolygonF& points) {
    QPainterPath path;
    path.addPolygon(points);
    return path;
}

QPainterPath Arrow(qreal degrees) {
    QPainterPath path = Stroke({{-3.5, 0}, {3.5, 0}});
    path.addPolygon({{{1.5, -2}, {3.5, 0}, {1.5, 2}}});
    return QTransform().rotate(degrees).map(path);
}

QPainterPath DoubleArrow(qreal degrees) {
    QPainterPath path = Arrow(degrees);
    path.addPath(Arrow(degrees + 180));
    return path;
}

QPainterPath CheckMark(TMultiCheckState state) {
    switch (state) {
    case mcsChecked:
        return Stroke({{-3.2, 0.2}, {-1, 2.6}, {3.2, -2.6}});
    case mcsGrayed:
        return Stroke({{-3, 0}, {3, 0}});
    case mcsVertical:
        return DoubleArrow(90);
    case mcsHorizontal:
        return DoubleArrow(0);
    case mcsLeftArrow:
        return Arrow(180);
    case mcsRightArrow:
        return Arrow(0);
    case mcsUpArrow:
        return Arrow(270);
    case mcsDownArrow:
        return Arrow(90);
    case mcsUnchecked:
        break;
    }
    return {};
}

qreal Degrees(Qt::ArrowType direction) {
    switch (direction) {
    case Qt::LeftArrow:
        return 90;
    case Qt::UpArrow:
        return 180;
    case Qt::RightArrow:
        return 270;
    default:
        return 0;
    }
}

QRect TextArea(const QRect& part) {
    return part.adjusted(TCellLayout::TextMargin, 0, -TCellLayout::TextMargin, 0);
}

} // namespace

void TCellPainter::Cell(const QRect& rect, const TCellLook& look) {
    const TCellLayout layout(rect, look);
    if (look.color.isValid())
        m_painter.fillRect(rect, look.color);
    if (look.node == nsOpen || look.node == nsClosed)
        Triangle(layout.Rect(TCellPart::Node), look.node == nsOpen ? Qt::DownArrow : Qt::RightArrow,
                 m_palette.color(QPalette::Text));
    CheckBox(layout.Rect(TCellPart::Check), look.check, look.checkColor);
    Picture(layout.Rect(TCellPart::Picture), look);
    Text(TextArea(layout.Rect(TCellPart::Text)), look);
    if (look.showButtons)
        Buttons(layout);
}

void TCellPainter::CurrentFrame(const QRect& rect, bool focused) {
    m_painter.setPen(m_palette.color(focused ? QPalette::Highlight : QPalette::Dark));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TCellPainter::Triangle(const QRect& rect, Qt::ArrowType direction, const QColor& color) {
    if (rect.isEmpty())
        return;
    const TMarkScope scope(m_painter, rect);
    m_painter.rotate(Degrees(direction));
    m_painter.setBrush(color);
    m_painter.drawPolygon(QPolygonF({{-3.5, -1.5}, {3.5, -1.5}, {0, 2.5}}));
}

void TCellPainter::Funnel(const QRect& rect, const QColor& color) {
    const TMarkScope scope(m_painter, rect);
    m_painter.setBrush(color);
    m_painter.drawPolygon(
        QPolygonF({{-4.5, -3.5}, {4.5, -3.5}, {1, 0.5}, {1, 4.5}, {-1, 3.5}, {-1, 0.5}}));
}

void TCellPainter::Pencil(const QRect& rect, const QColor& color) {
    const TMarkScope scope(m_painter, rect);
    m_painter.setBrush(color);
    m_painter.drawPolygon(QPolygonF({{-4, 4}, {-3.5, 1.2}, {2, -4.3}, {4.3, -2}, {-1.2, 3.5}}));
}

void TCellPainter::Text(const QRect& rect, const TCellLook& look) {
    if (look.text.isEmpty() || rect.isEmpty())
        return;
    const bool ownColor =
        look.textColor.isValid() && m_palette.currentColorGroup() != QPalette::Disabled;
    m_painter.setPen(ownColor ? look.textColor : m_palette.color(QPalette::Text));
    m_painter.setFont(look.font);
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int flags = (look.alignment | Qt::AlignVCenter).toInt();
    if (look.wordWrap && rect.height() >= 2 * metrics.height())
        m_painter.drawText(rect, flags | Qt::TextWordWrap, look.text.left(LongestPaintedText));
    else
        m_painter.drawText(rect, flags,
                           metrics.elidedText(OneLine(look.text), Qt::ElideRight, rect.width()));
}

void TCellPainter::Picture(const QRect& rect, const TCellLook& look) {
    if (rect.isEmpty())
        return;
    const QRect middle = QRect(0, 0, IconSize, IconSize).translated(rect.center() - QPoint(7, 7));
    if (!look.icon.isNull()) {
        look.icon.paint(&m_painter, middle & rect);
        return;
    }
    m_painter.setPen(m_palette.color(QPalette::Dark));
    m_painter.setBrush(look.sample.isValid() ? QBrush(look.sample) : QBrush());
    m_painter.drawRect((middle & rect).adjusted(1, 2, -2, -3));
}

void TCellPainter::CheckBox(const QRect& rect, TMultiCheckState state, const QColor& color) {
    if (rect.width() < CheckBoxSize)
        return;
    const TMarkScope scope(m_painter, rect);
    m_painter.setPen(color.isValid() ? color : m_palette.color(QPalette::Dark));
    m_painter.setBrush(m_palette.base());
    m_painter.drawRoundedRect(
        QRectF(-CheckBoxSize / 2, -CheckBoxSize / 2, CheckBoxSize, CheckBoxSize), 2, 2);
    const QColor ink = color.isValid() ? color : m_palette.color(QPalette::Text);
    const qreal width = state == mcsChecked || state == mcsGrayed ? 1.7 : 1.1;
    m_painter.strokePath(CheckMark(state),
                         QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void TCellPainter::Buttons(const TCellLayout& layout) {
    static constexpr std::pair<TCellPart, Qt::ArrowType> Arrows[] = {
        {TCellPart::UpButton, Qt::UpArrow},
        {TCellPart::DownButton, Qt::DownArrow},
        {TCellPart::ListButton, Qt::DownArrow}};
    for (const auto& [part, direction] : Arrows) {
        ButtonFace(layout.Rect(part));
        Triangle(layout.Rect(part), direction, m_palette.color(QPalette::ButtonText));
    }
    ButtonFace(layout.Rect(TCellPart::EllipsisButton));
    Dots(layout.Rect(TCellPart::EllipsisButton));
}

void TCellPainter::ButtonFace(const QRect& rect) {
    if (rect.isEmpty())
        return;
    m_painter.fillRect(rect, m_palette.mid());
    m_painter.fillRect(rect.adjusted(1, 1, 0, 0), m_palette.button());
}

void TCellPainter::Dots(const QRect& rect) {
    if (rect.isEmpty())
        return;
    const TMarkScope scope(m_painter, rect);
    m_painter.setBrush(m_palette.buttonText());
    for (const qreal x : {-3.5, 0.5, 4.5})
        m_painter.drawEllipse(QPointF(x, 2.5), 1.1, 1.1);
}

QColor Blend(const QColor& base, const QColor& tint, float share) {
    return QColor::fromRgbF(std::lerp(base.redF(), tint.redF(), share),
                            std::lerp(base.greenF(), tint.greenF(), share),
                            std::lerp(base.blueF(), tint.blueF(), share));
}

QColor RowColor(const QColor& color, const QPalette& palette, bool current, bool selected) {
    if (!current && !selected)
        return color;
    const float share = (selected ? 0.34F : 0.0F) + (current ? 0.13F : 0.0F);
    return Blend(color.isValid() ? color : palette.color(QPalette::Base),
                 palette.color(QPalette::Highlight), share);
}

QColor LineColor(const QPalette& palette) {
    return Blend(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.15F);
}

int SmallestRowHeight(const QFontMetrics& metrics) {
    return std::max(metrics.height() + 4, IconSize + 2);
}

bool TextFits(const TCellLayout& layout, const TCellLook& look) {
    if (look.text.size() > LongestPaintedText || look.text.contains(u'\n'))
        return false;
    return QFontMetrics(look.font).horizontalAdvance(look.text) <=
           TextArea(layout.Rect(TCellPart::Text)).width();
}

void ShowCellHint(QWidget& widget, const QRect& area, QPoint globalPoint, const QString& text) {
    if (text.trimmed().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QString shown = text.left(LongestHint).remove(u'\r');
    const bool wraps = std::ranges::any_of(
        shown.split(u'\n'), [](const QString& line) { return line.size() > LongestUnwrappedHint; });
    const QString html = u"<p style='white-space:%1'>%2</p>"_s.arg(wraps ? u"pre-wrap"_s : u"pre"_s,
                                                                   shown.toHtmlEscaped());
    QToolTip::showText(globalPoint, html, &widget, area);
}

} // namespace tessara
