#pragma once

#include "templates/CustomContainer.h"
#include "templates/TemplateCommands.h"

namespace tessara::fixededit {

/// The main window of FixedEdit: the template editor for static-data templates (".sts"), whose
/// pages are tables with a fixed set of rows.
class TStaticMainForm : public templates::TCustomContainer {
public:
    TStaticMainForm();

    templates::TCustomPageEditor* CreateEditor() override;
    void EnableTemplateMenus() override;
    void DisableTemplateMenus() override;
    void miAboutClick() override;
    /// "Настройка колонок": the active page's columns in the column-settings dialog.
    void tbDynamicClick();

    /// The file named on the command line; an error is shown and the program goes on.
    void OpenStartFile(const QString& argument);

    templates::TTemplateCommands& Commands() const { return *m_commands; }

private:
    templates::TTemplateCommands* m_commands;
    QAction* tbDynamic = nullptr;
};

} // namespace tessara::fixededit
