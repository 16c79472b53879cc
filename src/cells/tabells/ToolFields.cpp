#include "cells/tabells/ToolFields.h"
#include "platform/core/Text.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessara::cells {

TFieldCommit::TFieldCommit(QLineEdit* edit, std::function<void(const QString&)> accept,
                           std::function<void()> reject)
    : QObject(edit), m_edit(edit), m_accept(std::move(accept)), m_reject(std::move(reject)) {
    edit->installEventFilter(this);
    // An editable combo box takes the keys of its line edit first.
    if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget()))
        box->installEventFilter(this);
}

void TFieldCommit::CommitPending() {
    if (!m_edit->isModified())
        return;
    m_edit->setModified(false);
    if (!Guard([&] { m_accept(m_edit->text()); }))
        m_edit->setModified(true);
}

void TFieldCommit::Commit() {
    m_edit->setModified(true);
    CommitPending();
}

QComboBox* MakeEditableCombo(QStringView name, const QString& hint) {
    auto* box = Make<QComboBox>(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(hint);
    return box;
}

namespace {

class TPressFilter : public QObject {
public:
    TPressFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), m_action(std::move(action)) {
        widget->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            Guard(m_action);
        return false;
    }

    std::function<void()> m_action;
};

} // namespace

void OnPress(QWidget* widget, std::function<void()> action) {
    new TPressFilter(widget, std::move(action));
}

QString Millimetres(int pixels) {
    constexpr double PixelsPerMillimetre = 96 / 25.4;
    return QString::number(pixels / PixelsPerMillimetre, 'f', 2).replace(u'.', u',');
}

bool TFieldCommit::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Commit();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Guard(m_reject);
            m_edit->setModified(false);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        CommitPending();
    }
    return false;
}

} // namespace tessara::cells
