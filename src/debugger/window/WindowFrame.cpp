#include "debugger/window/WindowFrame.h"

#include "debugger/window/MainWindow.h"
#include "debugger/window/StyleDialog.h"
#include "platform/ui/Actions.h"
#include "platform/ui/DesktopSession.h"
#include "platform/ui/FormSaver.h"

#include <QMenu>
#include <QSplitter>
#include <QSystemTrayIcon>

namespace tessara::debugger {

TWindowFrame::TWindowFrame(TfmUlxDebugger& window) : m_window(window) {}

void TWindowFrame::Build() {
    BuildTray();
    m_saver = new TFormSaver(&m_window, u"UlxDebug"_s);
    m_saver->OnLoad = [this](TStream& stream) { LoadState(stream); };
    m_saver->OnSave = [this](TStream& stream) { SaveState(stream); };
    m_saver->Load();
}

void TWindowFrame::KeepStateOnScreen() {
    if (m_saver && m_window.isVisible())
        m_saver->Save();
}

void TWindowFrame::BuildTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(m_window.windowIcon(), &m_window);
    m_tray->setToolTip(u"Отладка программ"_s);
    auto* menu = new QMenu(&m_window);
    menu->addActions({m_window.Action(u"miTrayKill"), Separator, m_window.Action(u"miTrayClose"),
                      m_window.Action(u"miTrayReset")});
    m_tray->setContextMenu(menu);
    QObject::connect(m_tray, &QSystemTrayIcon::activated, &m_window,
                     [this](QSystemTrayIcon::ActivationReason why) {
                         if (why == QSystemTrayIcon::Trigger)
                             m_window.BringToFront();
                     });
    m_tray->show();
}

void TWindowFrame::PutAway() {
    // Without a tray nothing would bring a hidden window back.
    if (m_tray)
        m_window.hide();
    else
        m_window.showMinimized();
}

void TWindowFrame::SetSettings(const TDebuggerEditorSettings& settings) {
    m_state.Settings = settings;
    m_window.Panes().ApplySettings(settings);
    m_window.Tabs().ApplySettings(settings);
}

void TWindowFrame::Customize() {
    TfmStyle dialog(m_state.Settings, &m_window);
    if (dialog.exec() == QDialog::Accepted)
        SetSettings(dialog.Settings());
}

void TWindowFrame::LoadState(TStream& stream) {
    TDebugPanes& panes = m_window.Panes();
    for (const auto pane :
         {TDebugPanes::Structure, TDebugPanes::Messages, TDebugPanes::Asm, TDebugPanes::CallStack})
        panes.Show(pane, false);
    try {
        m_state = ReadDebuggerState(stream);
    } catch (const std::exception&) {
        m_state = {};
    }
    if (m_state.ReadVersion >= 2) {
        panes.Show(TDebugPanes::Structure, m_state.Structure);
        panes.Show(TDebugPanes::CallStack, m_state.CallStack);
        panes.Show(TDebugPanes::Asm, m_state.Assembler);
    }
    if (!m_state.KeyboardLayout.isEmpty())
        LockKeyboardLayout(m_state.KeyboardLayout);
    m_window.Action(u"miValues")->setChecked(m_state.ValueHints);
    m_window.Action(u"miFunctionInfo")->setChecked(m_state.FunctionHints);
    m_window.Action(u"miTabsInRow")->setChecked(m_state.TabsInRow);
    m_window.Tabs().Arrange(m_state.TabsInRow);
    if (m_state.TreeWidth > 0)
        static_cast<QSplitter*>(m_window.centralWidget())
            ->setSizes({m_state.TreeWidth, m_window.width()});
    SetSettings(m_state.Settings);
}

void TWindowFrame::SaveState(TStream& stream) {
    m_state.Settings.WatchesVisible = m_window.WatchActive();
    m_state.ValueHints = m_window.Action(u"miValues")->isChecked();
    m_state.FunctionHints = m_window.Action(u"miFunctionInfo")->isChecked();
    m_state.TabsInRow = m_window.Action(u"miTabsInRow")->isChecked();
    m_state.Structure = m_window.Action(u"miStructure")->isChecked();
    m_state.CallStack = m_window.Action(u"miCallStack")->isChecked();
    m_state.Assembler = m_window.Action(u"miAsm")->isChecked();
    m_state.TreeWidth = m_window.Panes().Side()->width();
    // Without a desktop to ask, the layout that was read is written back.
    if (const QString layout = ActiveKeyboardLayout(); !layout.isEmpty())
        m_state.KeyboardLayout = layout;
    stream.Clear();
    WriteDebuggerState(stream, m_state);
}

} // namespace tessara::debugger
