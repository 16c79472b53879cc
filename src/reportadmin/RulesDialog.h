#pragma once

#include "platform/data/StaticSet.h"

#include <QDialog>

namespace tessara {
class TCoolGrid;
}

namespace tessara::reportadmin {

/// "Права пользователей": the users' rights as a grid of names and roles, whose roles are changed
/// through a pick list and whose entries may be deleted.
class TFormRules : public QDialog {
public:
    TFormRules();

    /// Shows the rules ("name=right,...") with the role names (a comma text); on OK writes them
    /// back and answers true. Cancel leaves them as they were.
    bool EditRules(QString& rules, const QString& roleNames);

    TCoolGrid& Grid() { return *cgMain; }

private:
    TStaticSet ssMain;
    TCoolGrid* cgMain;
    QStringList m_roles;
};

} // namespace tessara::reportadmin
