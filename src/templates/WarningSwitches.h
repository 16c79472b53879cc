#pragma once

#include "platform/core/Stream.h"

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace tessara::templates {

/// The menu "Выдавать предупреждения": one switch for each question that a user may silence.
/// A silenced question takes its default answer.
class TWarningSwitches {
public:
    struct TSwitch {
        QStringView name;
        QStringView caption;
        int flag; ///< a TxWarnings bit
    };

    /// The four switches of the template editors, all on.
    static const QList<TSwitch>& TemplateSwitches();

    TWarningSwitches(QWidget* owner, const QList<TSwitch>& switches = TemplateSwitches());

    QMenu* Menu() const { return m_menu; }
    QAction* Switch(int flag) const;
    /// Whether any switched-on item shares a bit with `flag`.
    bool WarningEnabled(int flag) const;

    /// One Boolean for each switch, in menu order, true for a silenced one.
    void Save(TStream& stream) const;
    /// Reads what Save wrote; a stream that ends early leaves the rest as they are.
    void Load(TStream& stream);

private:
    QMenu* m_menu;
    QList<QAction*> m_switches;
};

} // namespace tessara::templates
