#include "editors/guardedit/ControlMainForm.h"

#include "editors/guardedit/ControlTmpEditor.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "templates/AboutBox.h"
#include "templates/FileQuestions.h"
#include "templates/TemplateCommands.h"
#include "templates/TemplateFiles.h"

#include <QMenu>
#include <QToolBar>

namespace tessara::guardedit {
namespace {

/// The bits of the template collection's reading hint that a control template needs.
constexpr int ControlTemplateReading = 498;

/// A control template has no joined pages, page order, report buttons or events; of the macros
/// only the tool bar stays.
constexpr QStringView HiddenCommands[] = {u"tbJoinTemplates", u"tbSortPages", u"tbButtons",
                                          u"tbEvents", u"miButtons"};

} // namespace

TControlMainForm::TControlMainForm()
    : TCustomContainer(u"Software\\tovena\\Tessara\\GuardEditor"_s) {
    setObjectName(u"ControlMainForm"_s);
    OpnDlg.filter =
        u"Шаблон контроля(*.xlm)|*.xlm|Основной шаблон (*.clm)|*.clm|Все файлы (*.*)|*.*"_s;
    SveDlg.filter = u"Шаблоны (*.xlm)|*.xlm|Все файлы (*.*)|*.*"_s;
    SveDlg.defaultExt = u"xlm"_s;
    QAction* tbPreview =
        MakeAction(this, {u"tbPreview", u"Предварительный просмотр", u"document-preview"},
                   [this] { tbPreviewClick(); });
    tbPreview->setEnabled(false);
    MainToolBar()->addAction(tbPreview);
    FormCreate();
    new templates::TTemplateCommands(*this);
    for (QStringView name : HiddenCommands) {
        if (QAction* command = Action(name))
            command->setVisible(false);
    }
    for (QStringView name : {u"miWindow", u"miMacro"}) {
        if (auto* menu = findChild<QMenu*>(name.toString()))
            menu->menuAction()->setVisible(false);
    }
}

templates::TCustomPageEditor* TControlMainForm::CreateEditor() {
    auto* editor = new TControlTmpEditor(*this);
    editor->FormCreate();
    return editor;
}

void TControlMainForm::CreateTemplateList() {
    SetTemplates(std::make_unique<templates::TStaticList>(
        [](const Ref<IZorTemplate>& page) { return std::make_unique<TControlTemplate>(page); }));
    Templates().Templates()->SetReading(ControlTemplateReading);
}

void TControlMainForm::OpenFile(const QString& name, bool join) {
    // The question is asked once: the open may come from a command that asked it already.
    if (Modified() && !Files().ChangesAnswered()) {
        switch (RussMessageDlg(templates::SaveChangesQuestion, MsgType::Confirmation,
                               Button::Yes | Button::No | Button::Cancel)) {
        case Button::Yes:
            Files().Save(false);
            return;
        case Button::No:
            break;
        default:
            return;
        }
    }
    CloseAll();
    if (PageWindows().isEmpty())
        TCustomContainer::OpenFile(name, join);
}

void TControlMainForm::EnableTemplateMenus() {
    TCustomContainer::EnableTemplateMenus();
    Action(u"tbPreview")->setEnabled(true);
}

void TControlMainForm::DisableTemplateMenus() {
    TCustomContainer::DisableTemplateMenus();
    if (QAction* preview = Action(u"tbPreview"))
        preview->setEnabled(false);
}

void TControlMainForm::miAboutClick() {
    templates::ShowAboutBox(1);
}

void TControlMainForm::tbPreviewClick() {
    if (auto* page = dynamic_cast<TControlTmpEditor*>(ActiveEditor()))
        page->Preview();
}

void TControlMainForm::OpenStartFile(const QString& argument) {
    if (argument.trimmed().isEmpty())
        return;
    Guard([&] { Files().OpenFiles(argument.trimmed(), false); });
}

} // namespace tessara::guardedit
