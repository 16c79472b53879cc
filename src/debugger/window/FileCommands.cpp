#include "debugger/window/FileCommands.h"

#include "debugger/window/MainWindow.h"
#include "debugger/window/PropertiesDialog.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Keyword.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"

#include <QAction>
#include <QTabWidget>

namespace tessara::debugger {

TFileCommands::TFileCommands(TfmUlxDebugger& window) : m_window(window) {}

void TFileCommands::Save() {
    if (TDebugEditor* active = m_window.ActiveEditor())
        m_window.Post(DebugMessage::Save, active->ProgId());
}

void TFileCommands::SaveToFile() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active)
        return;
    QString proposal = m_window.Tabs().ActiveTitle();
    // A host that titles its programs by their file names gives the extension already.
    if (!proposal.endsWith(u".ulx"_s, Qt::CaseInsensitive))
        proposal += u".ulx"_s;
    TFileDialog dialog{.title = u"Сохранить в файл"_s,
                       .filter = u"файл программы (*.ulx)|*.ulx"_s,
                       .defaultExt = u"ulx"_s,
                       .fileName = proposal,
                       .stateKey = u"UlxDebug\\SaveToFile"_s};
    const QString path = dialog.Save();
    if (path.isEmpty())
        return;
    SaveFile(path, ToWin1251(active->Text()));
    if (m_window.HostLost())
        active->MarkModified(false);
}

void TFileCommands::LoadFromFile() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || active->ReadOnly())
        return;
    TFileDialog dialog{.title = u"Загрузить из файла"_s,
                       .filter = u"файл программы (*.ulx)|*.ulx"_s,
                       .defaultExt = u"ulx"_s,
                       .stateKey = u"UlxDebug\\LoadFromFile"_s};
    const QString path = dialog.Open();
    if (path.isEmpty())
        return;
    std::vector<debugstream::TProgramLine> lines;
    for (const QString& line : SplitLines(DecodeTextFile(ReadFile(path))))
        lines.push_back({0, line});
    active->SetProgramLines(lines);
    active->MarkModified(true);
    m_window.Tabs().RebuildRegions(true);
    m_window.RefreshCommands();
}

void TFileCommands::ExportXml() {
    if (TDebugEditor* active = m_window.ActiveEditor())
        m_window.Post(DebugMessage::ExportXml, active->ProgId(),
                      static_cast<int>(m_window.winId()));
}

void TFileCommands::New() {
    m_window.Post(DebugMessage::NewProgram);
}

void TFileCommands::Open() {
    m_window.Post(DebugMessage::OpenProgram);
}

void TFileCommands::ShowProperties() {
    if (TDebugEditor* active = m_window.ActiveEditor())
        TfmProperties(active->Properties, m_window.Action(u"miProperties")->text(), &m_window)
            .exec();
}

void TFileCommands::Unlock() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || !active->ReadOnly())
        return;
    const auto entered = InputSecret(u"Снятие блокировки"_s, u"Введите ключевое слово"_s);
    if (!entered)
        return;
    active->SetReadOnly(!IsUnlockKeyword(u"DebuggerKeyword"_s, entered->toUpper()));
    m_window.RefreshCommands();
}

bool TFileCommands::SaveModifiedToFiles() {
    TProgramTabs& tabs = m_window.Tabs();
    for (int i = 0; i < tabs.Count(); ++i) {
        TDebugEditor* editor = tabs.Editor(i);
        if (!editor->IsModified())
            continue;
        tabs.Widget()->setCurrentIndex(i);
        const Button answer =
            AskYesNoCancel(u"Сохранить изменения для \"%1\"?"_s.arg(tabs.Widget()->tabText(i)));
        if (answer == Button::Cancel ||
            (answer == Button::Yes && (SaveToFile(), editor->IsModified())))
            return false;
    }
    return true;
}

void TFileCommands::Refresh() {
    TDebugEditor* active = m_window.ActiveEditor();
    const bool has = active != nullptr;
    const auto enable = [this](QStringView name, bool on) {
        m_window.Action(name)->setEnabled(on);
    };
    enable(u"tbSave", has && active->IsModified());
    for (const auto name : {u"miSaveFile", u"miCloseProgram", u"miProperties"})
        enable(name, has);
    // A read-only program changes only through the host or after the unlock.
    enable(u"miLoadFile", has && !active->ReadOnly());
    enable(u"miExportXml", has && !active->SourceName.trimmed().isEmpty());
}

} // namespace tessara::debugger
