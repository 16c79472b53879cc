#include "platform/grid/GridSearch.h"

#include "platform/grid/CellPainter.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>

namespace tessara {
namespace {

bool Closes(int key) {
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool FindsNext(int key) {
    return key == Qt::Key_Down || key == Qt::Key_F3;
}

} // namespace

TGridSearch::TGridSearch(TCoolGrid& grid) : QLineEdit(&grid), m_grid(grid) {
    setPlaceholderText(u"Поиск в столбце"_s);
    addAction(Icon(u"edit-find"), LeadingPosition);
    hide();
    Connect(this, &QLineEdit::textEdited, this, [this] { Find(m_grid.Records().CurrentRow()); });
}

void TGridSearch::Open(const QString& text) {
    setText(text);
    show();
    setFocus(Qt::OtherFocusReason);
    Find(m_grid.Records().CurrentRow());
}

void TGridSearch::Find(int fromRow) {
    const bool found = text().isEmpty() || m_grid.Records().Search(text(), fromRow);
    QPalette colors = m_grid.palette();
    if (!found)
        colors.setColor(QPalette::Base, Blend(colors.color(QPalette::Base), Qt::red, 0.2F));
    setPalette(colors);
}

bool TGridSearch::event(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return QLineEdit::event(event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!Closes(key) && !FindsNext(key))
        return QLineEdit::event(event);
    event->accept();
    return true;
}

void TGridSearch::keyPressEvent(QKeyEvent* event) {
    if (Closes(event->key())) {
        m_grid.setFocus(Qt::OtherFocusReason);
        hide();
    } else if (FindsNext(event->key())) {
        Guard([this] { Find(m_grid.Records().CurrentRow() + 1); });
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void TGridSearch::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        hide();
}

} // namespace tessara
