#include "scriptedit/GutterPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace tessara::scriptedit::GutterPictures {

namespace {

QPixmap Blank(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

QPixmap Disc(QColor fill, QColor edge, QRectF box) {
    QPixmap picture = Blank(15, 12);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawEllipse(box);
    return picture;
}

} // namespace

const QPixmap& BreakPoint() {
    static const QPixmap picture =
        Disc(QColor(220, 30, 30), QColor(120, 0, 0), QRectF(1.5, 0.5, 11, 11));
    return picture;
}

const QPixmap& BreakPointAllowed() {
    static const QPixmap picture =
        Disc(QColor(160, 160, 160), QColor(110, 110, 110), QRectF(5, 4, 4, 4));
    return picture;
}

const QPixmap& ExecArrow() {
    static const QPixmap picture = [] {
        QPixmap arrow = Blank(15, 12);
        QPainter painter(&arrow);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(1, 3.5);
        path.lineTo(7, 3.5);
        path.lineTo(7, 0.5);
        path.lineTo(13.5, 6);
        path.lineTo(7, 11.5);
        path.lineTo(7, 8.5);
        path.lineTo(1, 8.5);
        path.closeSubpath();
        painter.setPen(QPen(QColor(40, 90, 0), 1));
        painter.setBrush(QColor(120, 200, 40));
        painter.drawPath(path);
        return arrow;
    }();
    return picture;
}

const QPixmap& Bookmark(int digit) {
    static const std::array<QPixmap, 10> pictures = [] {
        std::array<QPixmap, 10> all;
        QFont font(u"DejaVu Sans"_qs);
        font.setPixelSize(9);
        font.setBold(true);
        for (int i = 0; i < 10; ++i) {
            all[i] = Blank(12, 12);
            QPainter painter(&all[i]);
            painter.setPen(QColor(0, 0, 128));
            painter.setBrush(QColor(255, 255, 200));
            painter.drawRect(0, 0, 11, 11);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, 12, 12), Qt::AlignCenter, QString::number(i));
        }
        return all;
    }();
    return pictures[static_cast<size_t>(std::clamp(digit, 0, 9))];
}

const QPixmap& FoldBox(bool collapsed) {
    static const std::array<QPixmap, 2> pictures = [] {
        std::array<QPixmap, 2> boxes;
        for (int i = 0; i < 2; ++i) {
            boxes[i] = Blank(9, 9);
            QPainter painter(&boxes[i]);
            painter.setPen(QColor(96, 96, 96));
            painter.setBrush(Qt::white);
            painter.drawRect(0, 0, 8, 8);
            painter.setPen(Qt::black);
            painter.drawLine(2, 4, 6, 4);
            if (i == 0)
                painter.drawLine(4, 2, 4, 6);
        }
        return boxes;
    }();
    return pictures[collapsed ? 0 : 1];
}

} // namespace tessara::scriptedit::GutterPictures
