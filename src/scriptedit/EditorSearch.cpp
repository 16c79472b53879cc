#include "scriptedit/EditorSearch.h"

#include "scriptedit/CustomEditor.h"
#include "scriptedit/SearchDialogs.h"
#include "scriptedit/model/TextSearch.h"

#include "platform/ui/Dialogs.h"

namespace tessara::scriptedit {

TEditorConfiguration& TEditorSearch::Config() const {
    return m_editor.GetActiveConfiguration();
}

void TEditorSearch::NotFound() {
    RussMessageDlg(u"Значение не найдено"_s, MsgType::Information, Button::Ok);
}

QString TEditorSearch::ProposedText() const {
    QString text = m_editor.GetSelText();
    if (text.isEmpty())
        text = m_editor.GetWordAtCaret();
    if (text.isEmpty())
        text = Config().SearchText;
    return text.section(u'\r', 0, 0);
}

void TEditorSearch::ExecuteFind() {
    if (m_editor.Lines().IsEmpty())
        return;
    TEditorConfiguration& config = Config();
    TSearchOptions options = config.SearchOptions | soScopeChoice;
    options = m_editor.SelAvail() ? options | soSelectionOnly : options & ~soSelectionOnly;
    QString text = ProposedText();
    const bool confirmed = SearchDialog(text, options);
    config.SearchOptions = options;
    if (!confirmed)
        return;
    config.FirstSearch = true;
    config.ReplaceText.clear();
    config.SearchText = text;
    if (!FindNext())
        NotFound();
}

void TEditorSearch::ExecuteReplace() {
    if (m_editor.Lines().IsEmpty() || m_editor.ReadOnly())
        return;
    TEditorConfiguration& config = Config();
    TSearchOptions options = config.SearchOptions | soScopeChoice;
    options = m_editor.SelAvail() ? options | soSelectionOnly : options & ~soSelectionOnly;
    QString text = ProposedText();
    QString replacement = config.ReplaceText;
    const bool confirmed = ReplaceDialog(text, replacement, options);
    config.ReplaceText = replacement;
    config.SearchOptions = options;
    if (!confirmed)
        return;
    config.FirstSearch = true;
    config.SearchText = text;
    const bool done = options & soReplaceAll ? ReplaceAll() : ReplaceNext(false);
    if (!done)
        NotFound();
}

bool TEditorSearch::TakeScope(bool first) {
    if (first || !m_scope.Active) {
        if (!m_editor.SelAvail())
            return false;
        m_scope = {true, QPoint(m_editor.SelStart().x() - 1, m_editor.SelStart().y()),
                   QPoint(m_editor.SelEnd().x() - 1, m_editor.SelEnd().y())};
    }
    return true;
}

bool TEditorSearch::Find(quint16 options, QPoint start, QPoint& found) const {
    const quint16 textOptions =
        options & (tsWholeWord | tsMatchCase | tsBackward | tsInScope | tsEntireScope);
    return FindStrInText(Config().SearchText, textOptions, m_editor.Lines().Strings(), start,
                         m_scope.End, m_scope.Start, found, m_editor.GetIdentChars());
}

void TEditorSearch::SelectMatch(QPoint found, bool backward) {
    if (m_editor.HasOption(eoFolding))
        m_editor.Regions().ExpandAt(found.y());
    const QPoint end(found.x() + static_cast<int>(Config().SearchText.size()), found.y());
    if (backward)
        m_editor.SelectBlock(end, found);
    else
        m_editor.SelectBlock(found, end);
}

bool TEditorSearch::FindNext() {
    TEditorConfiguration& config = Config();
    if (config.SearchText.isEmpty() || m_editor.Lines().IsEmpty())
        return false;
    TSearchOptions options = config.SearchOptions;
    if (!config.FirstSearch)
        options &= ~(soSelectionOnly | soEntireScope);
    QPoint start = m_editor.Caret();
    if (options & soSelectionOnly) {
        if (!TakeScope(true))
            return false;
        start = options & soBackward ? m_scope.End : m_scope.Start;
    }
    QPoint found;
    const bool match = Find(options, start, found);
    config.FirstSearch = false;
    if (match)
        SelectMatch(found, options & soBackward);
    return match;
}

void TEditorSearch::ReplaceSelection(QPoint found) {
    const TEditorConfiguration& config = Config();
    m_editor.PasteText(config.ReplaceText);
    if (m_scope.Active && m_scope.End.y() == found.y() && m_scope.End.x() > found.x())
        m_scope.End.rx() += static_cast<int>(config.ReplaceText.size() - config.SearchText.size());
}

bool TEditorSearch::ReplaceNext(bool noConfirm) {
    TEditorConfiguration& config = Config();
    if (config.SearchText.isEmpty() || config.ReplaceText.isEmpty() || m_editor.Lines().IsEmpty() ||
        m_editor.ReadOnly())
        return false;
    bool result = false;
    while (true) {
        TSearchOptions options = config.SearchOptions;
        if (!config.FirstSearch)
            options &= ~soEntireScope;
        QPoint start = m_editor.Caret();
        if (options & soSelectionOnly) {
            // The selection is the scope of the whole run; each match replaces it.
            const bool first = config.FirstSearch;
            if (!TakeScope(first))
                return result;
            if (first)
                start = options & soBackward ? m_scope.End : m_scope.Start;
        } else {
            m_scope.Active = false;
        }
        QPoint found;
        const bool match = Find(options, start, found);
        config.FirstSearch = false;
        if (!match) {
            m_scope.Active = false;
            return result;
        }
        SelectMatch(found, options & soBackward);
        if (noConfirm) {
            ReplaceSelection(found);
            return true;
        }
        const Button answer = AskYesNoCancel(u"Заменить текст?"_s);
        if (answer == Button::Cancel) {
            m_scope.Active = false;
            return true;
        }
        if (answer == Button::Yes) {
            ReplaceSelection(found);
            result = true;
        } else {
            m_editor.MoveCaret(m_editor.CaretX(), m_editor.CaretY(), false);
        }
    }
}

bool TEditorSearch::ReplaceAll() {
    TEditorConfiguration& config = Config();
    if (config.SearchText.isEmpty() || config.ReplaceText.isEmpty() || m_editor.Lines().IsEmpty() ||
        m_editor.ReadOnly())
        return false;
    TSearchOptions options = config.SearchOptions;
    const bool backward = options & soBackward;
    QPoint start = m_editor.Caret();
    if (options & soSelectionOnly) {
        if (!TakeScope(true))
            return false;
        start = backward ? m_scope.End : m_scope.Start;
    } else {
        m_scope.Active = false;
    }
    QPoint found;
    bool first = Find(options, start, found);
    config.FirstSearch = false;
    if (!first)
        return false;
    const int replacement = static_cast<int>(config.ReplaceText.size());
    m_editor.BeginUpdate();
    try {
        QPoint previous = found;
        while (true) {
            SelectMatch(found, backward);
            ReplaceSelection(found);
            const QPoint next = backward ? found : QPoint(found.x() + replacement, found.y());
            m_editor.SetCaretXY(next.x(), next.y());
            QPoint again;
            if (!Find(options & ~soEntireScope, next, again))
                break;
            const bool wrapped = backward
                                     ? (again.y() > previous.y() ||
                                        (again.y() == previous.y() && again.x() > previous.x()))
                                     : (again.y() < previous.y() ||
                                        (again.y() == previous.y() && again.x() < previous.x()));
            if (wrapped)
                break;
            previous = found = again;
        }
        m_editor.MoveCaret(m_editor.CaretX(), m_editor.CaretY(), false);
    } catch (...) {
        m_scope.Active = false;
        m_editor.EndUpdate();
        throw;
    }
    m_scope.Active = false;
    m_editor.EndUpdate();
    return true;
}

void TEditorSearch::RepeatSearch() {
    if (!Config().ReplaceText.isEmpty() && !m_editor.ReadOnly())
        ReplaceNext(false);
    else
        FindNext();
}

void TEditorSearch::SearchAgain() {
    const bool found =
        !Config().ReplaceText.isEmpty() && !m_editor.ReadOnly() ? ReplaceNext(false) : FindNext();
    if (!found)
        NotFound();
}

void TEditorSearch::ExecuteGotoLine() {
    const int count = m_editor.Lines().Count();
    if (count < 2)
        return;
    const std::optional<QString> answer = InputQuery(
        u"Перейти на строку..."_s, u"Введите число от %1 до %2:"_s.arg(1).arg(count), u"1"_s);
    if (!answer)
        return;
    bool ok = false;
    const int line = answer->trimmed().toInt(&ok);
    if (ok && line >= 1 && line <= count)
        m_editor.MoveCaret(0, line - 1, false);
}

// The editor's side

void TCustomEditor::ExecuteFind() {
    m_search->ExecuteFind();
}

void TCustomEditor::ExecuteReplace() {
    m_search->ExecuteReplace();
}

bool TCustomEditor::FindNext() {
    return m_search->FindNext();
}

bool TCustomEditor::ReplaceNext(bool noConfirm) {
    return m_search->ReplaceNext(noConfirm);
}

bool TCustomEditor::ReplaceAll() {
    return m_search->ReplaceAll();
}

void TCustomEditor::SearchAgain() {
    m_search->SearchAgain();
}

void TCustomEditor::ExecuteGotoLine() {
    m_search->ExecuteGotoLine();
}

} // namespace tessara::scriptedit
