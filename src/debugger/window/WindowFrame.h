#pragma once

#include "debugger/model/EditorSettings.h"

class QCloseEvent;
class QSystemTrayIcon;

namespace tessara {
class TFormSaver;
class TStream;
} // namespace tessara

namespace tessara::debugger {

class TfmUlxDebugger;

/// The window's frame: its tray icon and menu, the state it keeps between starts (panes, view
/// switches, the editor settings) and how it goes out of sight while a host holds it.
class TWindowFrame {
public:
    explicit TWindowFrame(TfmUlxDebugger& window);

    /// Builds the tray where the desktop has one, and reads the kept state; the window's actions
    /// and panes must exist.
    void Build();
    /// Hides the window, or minimizes it where no tray would bring it back.
    void PutAway();

    const TDebuggerEditorSettings& Settings() const { return m_state.Settings; }
    /// Takes new settings and gives them to every editor and list.
    void SetSettings(const TDebuggerEditorSettings& settings);
    /// The style dialog on a copy of the settings; OK takes them.
    void Customize();
    void LoadState(TStream& stream);
    void SaveState(TStream& stream);
    /// For a window that goes while on screen, as when the program ends with its host: no close
    /// or hide has kept its state then.
    void KeepStateOnScreen();

private:
    void BuildTray();

    TfmUlxDebugger& m_window;
    QSystemTrayIcon* m_tray = nullptr;
    TFormSaver* m_saver = nullptr;
    TDebuggerWindowState m_state;
};

} // namespace tessara::debugger
