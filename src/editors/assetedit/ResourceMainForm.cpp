#include "editors/assetedit/ResourceMainForm.h"

#include "editors/assetedit/ResourceTmpEditor.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "templates/AboutBox.h"
#include "templates/TemplateFiles.h"

#include <QToolBar>

namespace tessara::assetedit {

TResourceMainForm::TResourceMainForm()
    : TCustomContainer(u"Software\\tovena\\Tessara\\AssetEdit"_s) {
    setObjectName(u"ResourceMainForm"_s);
    OpnDlg.filter =
        u"Шаблоны (*.tmf;*.eds)|*.tmf;*.eds|Основной шаблон (*.clm)|*.clm|Все файлы (*.*)|*.*"_s;
    SveDlg.filter = u"Шаблоны (*.tmf)|*.tmf|Шаблоны ЭЦП(*.eds)|*.eds|Все файлы (*.*)|*.*"_s;
    SveDlg.defaultExt = u"tmf"_s;
    FormCreate();
    m_commands = new templates::TTemplateCommands(*this);
    m_commands->JoinDialog().filter = u"Шаблоны (*.tmf)|*.tmf|Шаблоны для подписи(*.eds)|*.eds"_s;
    // The column settings are reloaded only in a template that a host hands over.
    Action(u"tbTemplate")->setVisible(false);
    QAction* tbExit =
        MakeAction(this, {u"tbExit", u"Выход", u"application-exit"}, [this] { Files().Exit(); });
    MainToolBar()->addSeparator();
    MainToolBar()->addAction(tbExit);
}

templates::TCustomPageEditor* TResourceMainForm::CreateEditor() {
    auto* editor = new TResourceTmpEditor(*this);
    editor->FormCreate();
    return editor;
}

void TResourceMainForm::CreateTemplateList() {
    SetTemplates(std::make_unique<templates::TStaticList>([](const Ref<IZorTemplate>& page) {
        return std::make_unique<templates::TStaticTemplate>(page, templates::TModelLevel::Belts);
    }));
    Templates().Templates()->SetReading(-1);
}

void TResourceMainForm::miAboutClick() {
    templates::ShowAboutBox(4);
}

void TResourceMainForm::OpenStartFile(const QString& argument) {
    const QString name = argument.trimmed();
    if (name.isEmpty() || !FileExists(name))
        return;
    Guard([&] { Files().OpenFiles(name, false); });
}

} // namespace tessara::assetedit
