#pragma once

#include "platform/api/ProjectManager.h"

#include <QObject>

class QWidget;

namespace tessara {

/// A section's tool buttons, which the host shows on its section tool bar while the section is
/// active. The list owns its actions; the host only borrows them.
class TButtonList : public QObject {
public:
    explicit TButtonList(QObject* owner = nullptr);
    ~TButtonList() override;

    /// The action is the list's from now on.
    QAction* AddAction(QAction* action);
    QAction* AddSeparator();
    /// A widget on the bar, such as an updates button; the list owns it.
    QAction* AddWidget(QWidget* widget);
    QList<QAction*> Actions() const { return m_actions; }

    /// What the host holds. It answers no actions once the list is gone.
    const Ref<IButtonList>& Interface() const { return m_interface; }

private:
    class TInterface;
    Ref<IButtonList> m_interface;
    QList<QAction*> m_actions;
};

} // namespace tessara
