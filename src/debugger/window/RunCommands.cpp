#include "debugger/window/RunCommands.h"

#include "debugger/window/MainWindow.h"
#include "platform/ui/DesktopSession.h"
#include "platform/ui/Dialogs.h"

namespace tessara::debugger {

TRunCommands::TRunCommands(TfmUlxDebugger& window) : m_window(window) {}

void TRunCommands::ResetStatus(int status) {
    m_status = status;
    if (status == DebugStatus::Idle)
        m_window.Panes().ClearCallStack();
    m_window.RefreshCommands();
}

void TRunCommands::Compile() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active)
        return;
    m_window.Panes().ForgetStructure();
    m_window.Post(DebugMessage::Compile, active->ProgId());
    m_window.Tabs().RebuildRegions(true);
}

void TRunCommands::Start(int mode) {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || !m_window.Action(u"tbRun")->isEnabled())
        return;
    m_window.Post(DebugMessage::Run, active->ProgId(), mode);
    if (mode == RunMode::Run)
        GiveBackTheFront();
}

void TRunCommands::GiveBackTheFront() {
    if (m_hostWindow != 0)
        ActivateDesktopWindow(m_hostWindow);
}

void TRunCommands::Step(bool over) {
    if (m_window.Panes().AsmHasFocus())
        Start(RunMode::StepInstruction);
    else
        Start(over ? RunMode::StepOver : RunMode::TraceInto);
}

void TRunCommands::RunToCursor() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || !m_window.Action(u"tbRun")->isEnabled())
        return;
    m_window.Post(DebugMessage::RunToCursor, active->ProgId(), active->CaretY());
    m_window.Post(DebugMessage::Run, active->ProgId(), RunMode::Run);
    GiveBackTheFront();
}

void TRunCommands::Pause() {
    m_window.Post(DebugMessage::Pause);
}

void TRunCommands::Stop() {
    m_window.Post(DebugMessage::Stop);
    m_window.Panes().ClearCallStack();
}

void TRunCommands::ToggleProfile(bool down) {
    if (down)
        m_window.Post(DebugMessage::ProfileOn, m_status != DebugStatus::Running ? 1 : 0);
    else
        m_window.Post(DebugMessage::ProfileOff);
}

void TRunCommands::ScrollToLine(int progId, int line, int instruction) {
    TDebugEditor* editor = m_window.FindEditor(progId);
    if (!editor)
        return;
    if (line < 0) {
        editor->SetExecLine(-1);
        m_window.Panes().MarkAsmLine(*editor, -1);
        return;
    }
    // The window in front is the host's, unless the debugger is there already.
    const quint64 front = ActiveDesktopWindow();
    if (front != 0 && front != quint64(m_window.internalWinId()))
        m_hostWindow = front;
    m_window.Tabs().Widget()->setCurrentWidget(editor);
    m_window.Panes().MarkAsmLine(*editor, instruction);
    editor->SetExecLine(line);
    if (m_window.Panes().CallStackVisible())
        m_window.Post(DebugMessage::CallStack);
    m_window.BringToFront();
}

void TRunCommands::DebugError(int progId, int line, const QString& message) {
    ScrollToLine(progId, line, -1);
    tessara::ShowError(message);
}

void TRunCommands::Refresh() {
    const bool active = m_window.ActiveEditor() != nullptr;
    const auto enable = [this](QStringView name, bool on) {
        m_window.Action(name)->setEnabled(on);
    };
    enable(u"tbCompile", active);
    enable(u"tbProfile", active);
    const bool canRun = m_status == DebugStatus::Idle || m_status == DebugStatus::Paused;
    enable(u"tbRun", active && canRun);
    enable(u"tbTrace", active && canRun);
    enable(u"tbPause", active && m_status == DebugStatus::Running);
    enable(u"tbStop",
           active && (m_status == DebugStatus::Running || m_status == DebugStatus::Paused));
}

} // namespace tessara::debugger
