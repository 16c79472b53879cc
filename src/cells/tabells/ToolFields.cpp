#include "cells/tabells/ToolFields.h"
#include "platform/core/Text.h"

#include "platform/ui/Guard.h"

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
