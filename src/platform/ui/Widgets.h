#pragma once

#include "platform/ui/Dialogs.h"

#include <QIcon>
#include <QPointer>

class QPlainTextEdit;

namespace tessara {

/// A new component with its object name: `QLineEdit* edName = Make<QLineEdit>(u"edName");`.
/// Leave the parent to the layout, and the tab order follows the form.
template <class T, class... Args>
T* Make(QStringView name, Args&&... args) {
    auto* component = new T(std::forward<Args>(args)...);
    component->setObjectName(name.toString());
    return component;
}

/// Every object of class `T` below `root`. Use it in place of findChildren, which does not know
/// our classes.
template <class T>
QList<T*> Descendants(const QObject* root) {
    QList<T*> found;
    for (QObject* child : root->findChildren<QObject*>()) {
        if (auto* match = dynamic_cast<T*>(child))
            found.append(match);
    }
    return found;
}

/// Owns a dialog, made over the active window, for the length of one question. Unlike a dialog
/// on the stack, it is safe when that window is destroyed meanwhile.
template <class Dialog>
class TModal {
public:
    /// The dialog's constructor takes `args` and then the parent.
    template <class... Args>
    explicit TModal(Args&&... args)
        : m_dialog(new Dialog(std::forward<Args>(args)..., DialogOwner())) {}
    Q_DISABLE_COPY_MOVE(TModal)
    ~TModal() { delete m_dialog.data(); }

    Dialog* Get() const { return m_dialog; }
    Dialog* operator->() const { return m_dialog; }
    /// Shows the dialog and answers whether it was accepted.
    bool Execute() const { return m_dialog->exec() == QDialog::Accepted; }

private:
    QPointer<Dialog> m_dialog;
};

/// Shows a cursor for as long as it lives.
class TWaitCursor {
public:
    explicit TWaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    Q_DISABLE_COPY_MOVE(TWaitCursor)
    ~TWaitCursor();
};

/// A shown window that its screen cannot hold, as a size made for another scale or a smaller
/// screen comes out, shrinks to nine tenths of the screen and moves onto it.
void KeepOnScreen(QWidget& window);

/// A Breeze icon, such as u"document-save". A name that the theme lacks fails the tests.
QIcon Icon(QStringView name);

/// A tool tip that shows `text` as it is, even when it looks like markup.
QString PlainHint(const QString& text);
/// A caption for a menu item or a tab that shows every "&" of `text`.
QString PlainCaption(QString text);

/// A memo's text with CR LF. Unlike toPlainText, it keeps no-break spaces.
QString MemoText(const QPlainTextEdit* memo);

/// The clipboard's text, with CR LF on our side and LF on the desktop's.
QString ClipboardText();
void SetClipboardText(const QString& text);

} // namespace tessara
