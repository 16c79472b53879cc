#pragma once

#include "platform/api/ReportValues.h"
#include "templates/ScriptRowsDlg.h"

namespace tessara::templates {

/// "Настройка событий отчета": the scripts that the report runs on its events, one row for each
/// event of the template's event collection, by name.
class TEventsProcsDlg : public TScriptRowsDlg {
public:
    explicit TEventsProcsDlg(QWidget* owner);

    /// Loads the rows from `events`; unless `loadOnly`, shows the dialog and on "OK" sets one
    /// entry for each row in turn, so that of two rows with one name the later one stays.
    bool Execute(const Ref<IVariables>& events, bool loadOnly);
    /// Compiles the scripts of `events`: for each one that fails, "событие "name":error<br>".
    QString CheckScripts(const Ref<IVariables>& events);
};

} // namespace tessara::templates
