#include "platform/ui/Widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace tessara {

TWaitCursor::TWaitCursor(Qt::CursorShape shape) {
    QGuiApplication::setOverrideCursor(shape);
}

TWaitCursor::~TWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

QIcon Icon(QStringView name) {
    if (name.isEmpty())
        return {};
    const QIcon icon = QIcon::fromTheme(name.toString());
    if (icon.name() != name)
        qWarning("missing icon: %s", name.toUtf8().constData());
    return icon;
}

QString PlainHint(const QString& text) {
    const QString lines = ToLf(text);
    if (!Qt::mightBeRichText(lines))
        return lines;
    return u"<p style=\"white-space: pre-wrap\">%1</p>"_s.arg(lines.toHtmlEscaped());
}

QString PlainCaption(QString text) {
    return text.replace(u'&', u"&&"_s);
}

QString MemoText(const QPlainTextEdit* memo) {
    QString text = memo->document()->toRawText();
    return ToCrLf(
        text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n'));
}

QString ClipboardText() {
    return ToCrLf(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(ToLf(text));
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible() || window.isMaximized() || window.isFullScreen())
        return;
    const QRect room = screen->availableGeometry();
    if (room.contains(window.frameGeometry()))
        return;
    window.resize(window.size().boundedTo(room.size() * 9 / 10));
    QRect placed = window.frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height()));
    window.move(placed.topLeft());
}

} // namespace tessara
