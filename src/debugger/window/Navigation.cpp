#include "debugger/window/Navigation.h"

#include "debugger/window/MainWindow.h"
#include "platform/ui/Guard.h"

#include <QMenu>

namespace tessara::debugger {

TNavigationHistory::TNavigationHistory(TfmUlxDebugger& window) : m_window(window) {}

void TNavigationHistory::FindDeclaration() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active)
        return;
    m_cursorProg = active->ProgId();
    m_cursorText = active->TakeWordAtCaret();
    m_items.resize(std::min<size_t>(m_items.size(), m_index));
    m_items.push_back({active->ProgId(), active->CaretX(), active->CaretY()});
    ++m_index;
    m_window.RefreshCommands();
    m_window.Post(DebugMessage::FindDeclaration, active->ProgId(), active->CaretY());
}

void TNavigationHistory::Go(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // The place being left is kept, so that the way back leads to it.
    if (const TDebugEditor* active = m_window.ActiveEditor()) {
        const THistoryItem here{active->ProgId(), active->CaretX(), active->CaretY()};
        if (m_index >= static_cast<int>(m_items.size()))
            m_items.push_back(here);
        else
            m_items[m_index] = here;
    }
    m_index = index;
    m_window.RefreshCommands();
    const THistoryItem item = m_items[index];
    if (m_window.ActivateProgram(item.ProgId)) {
        m_window.ActiveEditor()->GoToLine(item.Line, item.Column);
        m_window.BringToFront();
    }
}

bool TNavigationHistory::CanGoBack() const {
    return !m_items.empty() && m_index > 0;
}

bool TNavigationHistory::CanGoNext() const {
    return m_index < static_cast<int>(m_items.size()) - 1;
}

void TNavigationHistory::FillMenu(QMenu& menu, bool back) {
    menu.clear();
    const int count = static_cast<int>(m_items.size());
    for (int i = back ? m_index - 1 : m_index + 1; back ? i >= 0 : i < count; back ? --i : ++i) {
        const THistoryItem& item = m_items[i];
        menu.addAction(u"%1: %2"_s.arg(m_window.GetProgramTitle(item.ProgId)).arg(item.Line + 1),
                       &m_window, [this, i] { Guard([&] { Go(i); }); });
    }
}

void TNavigationHistory::ForgetProgram(int progId) {
    std::erase_if(m_items, [&](const THistoryItem& item) { return item.ProgId == progId; });
    m_index = std::clamp(m_index, 0, static_cast<int>(m_items.size()));
}

void TNavigationHistory::Clear() {
    m_items.clear();
    m_index = 0;
}

void TNavigationHistory::RememberCursorText(int progId, const QString& text) {
    m_cursorProg = progId;
    m_cursorText = text;
}

QString TNavigationHistory::CursorText(int progId) const {
    return progId == m_cursorProg ? m_cursorText : QString();
}

void TNavigationHistory::OpenModuleUnderCursor() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active)
        return;
    QString name = active->SelAvail() ? active->GetSelText() : QString();
    if (name.size() < 2) {
        const QString line = active->GetCaretLineText();
        const int caret = std::min<int>(active->CaretX(), line.size());
        const auto isName = [](QChar c) {
            return c == u'.' || c == u'/' || c == u'\\' || c == u'_' || (c >= u'0' && c <= u'9') ||
                   (c.toLower() >= u'a' && c.toLower() <= u'z') || (c >= u'А' && c <= u'я');
        };
        int start = caret;
        while (start > 0 && isName(line[start - 1]))
            --start;
        int end = std::min<int>(caret + 1, line.size());
        while (end < line.size() && isName(line[end]))
            ++end;
        name = line.mid(start, end - start);
    }
    name = name.trimmed();
    if (name.isEmpty())
        return;
    debugstream::TParameterList parameters;
    parameters.Add(u"Name"_s, name);
    m_window.Queue(DebugMessage::OpenModule, parameters);
}

} // namespace tessara::debugger
