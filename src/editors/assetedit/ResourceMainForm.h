#pragma once

#include "templates/CustomContainer.h"
#include "templates/TemplateCommands.h"

namespace tessara::assetedit {

/// The main window of AssetEdit: the template editor for resource templates, the document
/// templates (".tmf") and the document templates for signing (".eds"). A host program may also
/// hand it a template through the editor object.
class TResourceMainForm : public templates::TCustomContainer {
public:
    TResourceMainForm();

    templates::TCustomPageEditor* CreateEditor() override;
    void CreateTemplateList() override;
    void miAboutClick() override;

    /// The file named on the command line, when it exists; an error is shown and the program
    /// goes on.
    void OpenStartFile(const QString& argument);

    templates::TTemplateCommands& Commands() const { return *m_commands; }

private:
    templates::TTemplateCommands* m_commands;
};

} // namespace tessara::assetedit
