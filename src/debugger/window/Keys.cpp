#include "debugger/window/Keys.h"

#include "debugger/window/MainWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>

namespace tessara::debugger {

TKeyCommands::TKeyCommands(TfmUlxDebugger& window) : m_window(window) {}

bool TKeyCommands::Handle(TDebugEditor* editor, QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event.key();
    if (WindowKey(mods, key))
        return true;
    return editor && EditorKey(*editor, mods, key);
}

bool TKeyCommands::Trigger(const char16_t* name) {
    if (QAction* action = m_window.Action(name); action->isEnabled())
        action->trigger();
    return true;
}

bool TKeyCommands::WindowKey(Qt::KeyboardModifiers mods, int key) {
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Tab:
            m_window.Tabs().Cycle(1);
            return true;
        case Qt::Key_S:
            return Trigger(u"tbSave");
        case Qt::Key_F2:
            return Trigger(u"tbStop");
        case Qt::Key_F4:
            m_window.Tabs().CloseActiveByUser();
            return true;
        case Qt::Key_F9:
            return Trigger(u"tbCompile");
        case Qt::Key_F7:
            if (TDebugEditor* active = m_window.ActiveEditor();
                active && m_window.Action(u"tbWatches")->isEnabled()) {
                const QString selected = active->SelAvail() ? active->GetSelText() : QString();
                if (!selected.isEmpty())
                    m_window.Watches().push_back(
                        {m_window.NewWatchId(), active->ProgId(), true, selected, {}});
                m_window.ShowWatches();
            }
            return true;
        default:
            break;
        }
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Backtab) {
        m_window.Tabs().Cycle(-1);
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F1:
            return Trigger(u"tbHelp");
        case Qt::Key_F4:
            m_window.Run().RunToCursor();
            return true;
        case Qt::Key_F6:
            return Trigger(u"tbPause");
        case Qt::Key_F7:
            m_window.Run().Step(false);
            return true;
        case Qt::Key_F8:
            m_window.Run().Step(true);
            return true;
        case Qt::Key_F9:
            m_window.Run().Start(RunMode::Run);
            return true;
        default:
            break;
        }
    }
    return false;
}

bool TKeyCommands::EditorKey(TDebugEditor& editor, Qt::KeyboardModifiers mods, int key) {
    // Those that change the text do nothing while it is read-only.
    const bool writable = !editor.ReadOnly();
    const auto insert = [&](const char16_t* text) {
        if (writable)
            editor.InsertText(QString::fromUtf16(text), false);
        return true;
    };
    if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (writable) {
                const QString line = editor.GetCaretLineText();
                const auto text = line.indexOf(QRegularExpression(u"\\S"_s));
                const QString indent = line.left(text < 0 ? line.size() : text);
                editor.MoveCaret(editor.CaretX() + 1, editor.CaretY(), false);
                const int first = editor.CaretY();
                editor.InsertText(u"начало\r\n"_s + indent + u"  \r\n"_s + indent + u"конец;"_s,
                                  false);
                editor.GoToLine(first + 1, static_cast<int>(indent.size()) + 2);
            }
            return true;
        }
        if (key == Qt::Key_Space) {
            if (TDebugEditor* active = m_window.ActiveEditor())
                m_window.Post(DebugMessage::Completion, active->ProgId());
            return true;
        }
        if (key == Qt::Key_Slash) {
            if (writable)
                m_window.Listing().Comment(TCommentAction::Invert);
            return true;
        }
        static const std::pair<int, const char16_t*> inserts[] = {
            {Qt::Key_Semicolon, u":"}, {Qt::Key_Equal, u" := "},    {Qt::Key_Comma, u"<"},
            {Qt::Key_Period, u">"},    {Qt::Key_BracketLeft, u"["}, {Qt::Key_BracketRight, u"]"},
        };
        for (const auto& [code, text] : inserts)
            if (key == code)
                return insert(text);
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Space) {
        m_window.Post(DebugMessage::ParamHint, editor.ProgId());
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
        static const std::pair<int, const char16_t*> inserts[] = {
            {Qt::Key_2, u"@"}, {Qt::Key_3, u"#"}, {Qt::Key_4, u"$"}};
        for (const auto& [code, text] : inserts)
            if (key == code)
                return insert(text);
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Left && editor.CaretX() == 0 &&
        m_window.Panes().TreeVisible()) {
        m_window.Panes().FocusTree();
        return true;
    }
    return false;
}

} // namespace tessara::debugger
