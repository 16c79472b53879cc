#pragma once

#include <Qt>

class QKeyEvent;

namespace tessara::debugger {

class TDebugEditor;
class TfmUlxDebugger;

/// The debugger's keys: those of the window, which work wherever the focus is, and those of a
/// program editor, which insert text and ask the host for completion and hints.
class TKeyCommands {
public:
    explicit TKeyCommands(TfmUlxDebugger& window);

    /// Carries out the key; `editor` is the program editor that has it, or null for the window.
    /// True when the key was the debugger's.
    bool Handle(TDebugEditor* editor, QKeyEvent& event);

private:
    bool WindowKey(Qt::KeyboardModifiers mods, int key);
    bool EditorKey(TDebugEditor& editor, Qt::KeyboardModifiers mods, int key);
    /// Triggers the action while it is enabled; the key is taken either way.
    bool Trigger(const char16_t* name);

    TfmUlxDebugger& m_window;
};

} // namespace tessara::debugger
