#include "editors/fixededit/StaticMainForm.h"

#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/ui/Guard.h"
#include "templates/AboutBox.h"
#include "templates/TemplateFiles.h"

namespace tessara::fixededit {

TStaticMainForm::TStaticMainForm() : TCustomContainer(u"Software\\tovena\\Tessara\\FixedEdit"_s) {
    setObjectName(u"StaticMainForm"_s);
    FormCreate();
    m_commands = new templates::TTemplateCommands(*this);
}

templates::TCustomPageEditor* TStaticMainForm::CreateEditor() {
    auto* editor = new TStaticTmpEditor(*this);
    editor->FormCreate();
    return editor;
}

void TStaticMainForm::miAboutClick() {
    templates::ShowAboutBox(3);
}

void TStaticMainForm::OpenStartFile(const QString& argument) {
    if (argument.trimmed().isEmpty())
        return;
    Guard([&] { Files().OpenFiles(argument.trimmed(), false); });
}

} // namespace tessara::fixededit
