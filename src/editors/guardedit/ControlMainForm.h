#pragma once

#include "templates/CustomContainer.h"

namespace tessara::guardedit {

/// The main window of GuardEdit: the template editor for control templates (".xlm"), with a
/// preview of the active page.
class TControlMainForm : public templates::TCustomContainer {
public:
    TControlMainForm();

    templates::TCustomPageEditor* CreateEditor() override;
    void OpenFile(const QString& name, bool join) override;
    void CreateTemplateList() override;
    void EnableTemplateMenus() override;
    void DisableTemplateMenus() override;
    void miAboutClick() override;

    void tbPreviewClick();
    /// The file named on the command line; an error is shown and the program goes on.
    void OpenStartFile(const QString& argument);
};

} // namespace tessara::guardedit
