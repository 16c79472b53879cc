#pragma once

#include "cells/model/CellSelection.h"

class QKeyEvent;

namespace tessara::cells {

class TCellControl;
class TCellMouse;

/// The keys that move between cells, size them and change the structure.
class TCellKeyboard {
public:
    TCellKeyboard(TCellControl& control, TCellMouse& mouse) : m_control(control), m_mouse(mouse) {}

    /// Whether the key is one of them, even if it does nothing just now.
    static bool Takes(const QKeyEvent& key);

    void KeyDown(const QKeyEvent& key);

private:
    void ToggleEdit();
    void TabToNext(bool forward);
    void Escape();
    void Jump(int key, TSelectMode mode);
    void Step(int key, TSelectMode mode);
    void Resize(int key);
    void Nudge(int distance);
    void Insert(bool control);
    void Delete(bool shift, bool control);

    TCellControl& m_control;
    TCellMouse& m_mouse;
};

} // namespace tessara::cells
