#pragma once

#include "cells/model/Cell.h"

#include <QWidget>

class QKeyEvent;

namespace tessara::cells {

class TCellControl;

/// A borderless editor that is laid over a cell. Its focus proxy is the widget that takes the text.
class TInplaceEdit : public QWidget {
public:
    /// Makes the editor ready for the cell, empty or with its value, and not modified.
    virtual void ShowEditor(TCell& cell, bool loadValue) = 0;

    /// Shows another value, as not modified.
    virtual void LoadText(const QString& text) = 0;
    virtual void Store(TCell& cell) = 0;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    /// Takes the cell's font and colour.
    void TakeLooks(const TCell& cell);

protected:
    explicit TInplaceEdit(TCellControl& control);

    TCellControl& Control() const { return m_control; }

    /// Whether the key leaves the editor for the control. Tab, Esc and F2 always do.
    virtual bool BelongsToControl(const QKeyEvent& key) const;

    /// The editor's own command for the key; empty when it has none.
    virtual std::function<void()> CommandFor(const QKeyEvent& key) = 0;

    /// Routes the keys of the widgets that it is installed on.
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// What the text leaves unused, such as an arrow at its end, does not reach the control.
    bool event(QEvent* event) override;

private:
    bool RouteKey(QKeyEvent& key);

    TCellControl& m_control;
    bool m_modified = false;
};

} // namespace tessara::cells
