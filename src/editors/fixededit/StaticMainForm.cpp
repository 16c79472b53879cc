#include "editors/fixededit/StaticMainForm.h"

#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "templates/AboutBox.h"
#include "templates/TemplateFiles.h"

#include <QToolBar>

namespace tessara::fixededit {

TStaticMainForm::TStaticMainForm() : TCustomContainer(u"Software\\tovena\\Tessara\\FixedEdit"_s) {
    setObjectName(u"StaticMainForm"_s);
    FormCreate();
    m_commands = new templates::TTemplateCommands(*this);
    tbDynamic = MakeAction(this, {u"tbDynamic", u"Настройка колонок", u"view-file-columns"},
                           [this] { tbDynamicClick(); });
    tbDynamic->setEnabled(ActiveEditor() != nullptr);
    MainToolBar()->addAction(tbDynamic);
}

void TStaticMainForm::EnableTemplateMenus() {
    TCustomContainer::EnableTemplateMenus();
    if (tbDynamic)
        tbDynamic->setEnabled(true);
}

void TStaticMainForm::DisableTemplateMenus() {
    TCustomContainer::DisableTemplateMenus();
    if (tbDynamic)
        tbDynamic->setEnabled(false);
}

void TStaticMainForm::tbDynamicClick() {
    if (auto* page = dynamic_cast<TStaticTmpEditor*>(ActiveEditor()))
        page->EditColumnsInDialog();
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
