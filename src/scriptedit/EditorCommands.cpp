#include "scriptedit/EditorCommands.h"

#include "scriptedit/CustomEditor.h"
#include "scriptedit/model/CodeAssist.h"

#include "platform/core/Text.h"
#include "platform/ui/Widgets.h"

namespace tessara::scriptedit {

namespace {

QString Blanks(qsizetype count) {
    return count > 0 ? QString(count, u' ') : QString();
}

} // namespace

TEditStrings& TEditorCommands::Lines() const {
    return m_editor.Lines();
}

TFoldingRegions& TEditorCommands::Regions() const {
    return m_editor.Regions();
}

void TEditorCommands::DeleteSelection(bool repaint) {
    if (!m_editor.SelAvail())
        return;
    const QPoint start = m_editor.SelStart();
    const QPoint end = m_editor.SelEnd();
    bool moved = false;
    m_editor.InUpdate([&] {
        const int count = Lines().Count();
        const int first = std::clamp(start.y(), 0, std::max(0, count - 1));
        const int last = std::clamp(end.y(), 0, std::max(0, count - 1));
        if (count > 0) {
            const QString& head = Lines()[first];
            if (first == last) {
                QString text = head;
                text.remove(start.x() - 1, std::max(0, end.x() - start.x()));
                if (text != head)
                    Lines().Put(first, text);
            } else {
                Lines().Put(first, head.left(start.x() - 1) + Lines()[last].mid(end.x() - 1));
                Lines().DeleteLines(first + 1, last - first);
            }
            if (Lines().Count() == 1 && Lines()[0].isEmpty())
                Lines().Delete(0);
        }
        m_editor.m_selAvail = false;
        m_editor.UpdateScrollBars();
        m_editor.BuildAutoRegions();
        m_editor.m_brackets.Forget();
        if (last > first) {
            Regions().ShiftStartLines(first, false, first - last);
            Regions().ShiftEndLines(first, false, first - last);
        }
        moved = m_editor.MoveCaret(start.x() - 1, start.y(), false);
    });
    if (repaint && !moved)
        m_editor.viewport()->update();
}

void TEditorCommands::InsertText(const QString& text, bool select) {
    const bool hadSelection = m_editor.SelAvail();
    m_editor.InUpdate([&] {
        if (m_editor.SelAvail())
            DeleteSelection(false);
        if (!text.isEmpty()) {
            QStringList parts = SplitForInsert(text);
            const int line = m_editor.Caret().y();
            const int column = m_editor.Caret().x();
            if (m_editor.HasOption(eoAutoEditColor))
                m_editor.AddEditedRegion(line, static_cast<int>(parts.size()));
            if (parts.size() == 1) {
                if (Lines().IsEmpty()) {
                    Lines().Add(Blanks(column) + parts[0]);
                } else {
                    QString current = Lines()[line];
                    if (current.size() < column)
                        current += Blanks(column - current.size());
                    current.insert(column, parts[0]);
                    Lines().Put(line, current);
                }
                m_editor.MoveCaret(column + static_cast<int>(parts[0].size()), line, select);
            } else {
                const int breaks = static_cast<int>(parts.size()) - 1;
                const QString lastPart = parts.back();
                if (Lines().IsEmpty()) {
                    parts.front().prepend(Blanks(column));
                    Lines().InsertLines(0, parts);
                } else {
                    QString current = Lines()[line];
                    if (current.size() < column)
                        current += Blanks(column - current.size());
                    parts.front().prepend(current.left(column));
                    parts.back().append(current.mid(column));
                    Lines().Put(line, parts.front());
                    Lines().InsertLines(line + 1, parts.mid(1));
                }
                Regions().ShiftStartLines(line, false, breaks);
                Regions().ShiftEndLines(line, false, breaks);
                m_editor.MoveCaret(static_cast<int>(lastPart.size()), line + breaks, false);
            }
        }
        if (hadSelection || !text.isEmpty())
            m_editor.DoChange();
    });
}

bool TEditorCommands::Undo() {
    bool undone = false;
    m_editor.InUpdate([&] { undone = Lines().Undo(); });
    if (undone)
        m_editor.viewport()->update();
    return undone;
}

void TEditorCommands::IndentBlock(int count) {
    if (!m_editor.SelAvail() || m_editor.SelStart().y() == m_editor.SelEnd().y() || count == 0)
        return;
    const int first = m_editor.SelStart().y();
    const int last = m_editor.SelEnd().x() == 1 ? m_editor.SelEnd().y() - 1 : m_editor.SelEnd().y();
    m_editor.InUpdate([&] {
        for (int line = first; line <= last && line < Lines().Count(); ++line) {
            const QString& text = Lines()[line];
            if (text.isEmpty())
                continue;
            if (count > 0) {
                Lines().Put(line, Blanks(count) + text);
            } else {
                int blanks = 0;
                while (blanks < -count && blanks < text.size() && text[blanks] == u' ')
                    ++blanks;
                if (blanks > 0)
                    Lines().Put(line, text.mid(blanks));
            }
        }
    });
    m_editor.viewport()->update();
}

void TEditorCommands::NewLine() {
    m_editor.InUpdate([&] {
        if (m_editor.SelAvail())
            DeleteSelection(false);
        const int line = m_editor.Caret().y();
        const int column = m_editor.Caret().x();
        QString next;
        int newColumn = 0;
        bool cut = false;
        if (Lines().IsEmpty()) {
            Lines().Add(Blanks(column));
        } else {
            const QString current = Lines()[line];
            const QString left = current.left(column);
            int indent = 0;
            while (indent < left.size() && left[indent] == u' ')
                ++indent;
            next = Blanks(indent) + current.mid(column);
            newColumn = indent;
            cut = left != current;
            if (cut)
                Lines().Put(line, left);
        }
        Lines().Insert(line + 1, next);
        m_editor.UpdateScrollBars();
        if (m_editor.HasOption(eoAutoEditColor))
            m_editor.AddEditedRegion(cut ? line : line + 1, cut ? 2 : 1);
        Regions().ShiftStartLines(column == 0 ? line : line + 1, false, 1);
        Regions().ShiftEndLines(line, false, 1);
        Regions().ExpandAt(line + 1);
        m_editor.MoveCaret(newColumn, line + 1, false);
    });
}

bool TEditorCommands::DeletedSelection() {
    if (!m_editor.SelAvail())
        return false;
    DeleteSelection(true);
    return true;
}

void TEditorCommands::DeleteBackward() {
    if (DeletedSelection() || Lines().IsEmpty())
        return;
    const int line = m_editor.Caret().y();
    const int column = m_editor.Caret().x();
    m_editor.InUpdate([&] {
        if (column > 0) {
            const QString& text = Lines()[line];
            if (column <= text.size())
                Lines().Put(line, QString(text).remove(column - 1, 1));
            m_editor.MoveCaret(column - 1, line, false);
        } else if (line > 0) {
            const int joint = static_cast<int>(Lines()[line - 1].size());
            Lines().Put(line - 1, Lines()[line - 1] + Lines()[line]);
            Lines().Delete(line);
            Regions().ShiftStartLines(line, false, -1);
            Regions().ShiftEndLines(line, false, -1);
            Regions().ExpandAt(line - 1);
            m_editor.MoveCaret(joint, line - 1, false);
        }
    });
}

void TEditorCommands::DeleteForward() {
    if (DeletedSelection() || Lines().IsEmpty())
        return;
    const int line = m_editor.Caret().y();
    const int column = m_editor.Caret().x();
    m_editor.InUpdate([&] {
        const QString& text = Lines()[line];
        if (column < text.size()) {
            Lines().Put(line, QString(text).remove(column, 1));
        } else if (line + 1 < Lines().Count()) {
            Lines().Put(line, text + Lines()[line + 1]);
            Lines().Delete(line + 1);
            Regions().ShiftStartLines(line + 1, false, -1);
            Regions().ShiftEndLines(line + 1, false, -1);
        }
    });
}

void TEditorCommands::DeleteCaretLine() {
    if (Lines().IsEmpty())
        return;
    const int line = m_editor.Caret().y();
    m_editor.InUpdate([&] {
        if (line == Lines().Count() - 1) {
            if (!Lines()[line].isEmpty())
                Lines().Put(line, QString());
        } else {
            Lines().Delete(line);
            Regions().ShiftStartLines(line + 1, false, -1);
            Regions().ShiftEndLines(line, false, -1);
        }
        m_editor.MoveCaret(0, line, false);
    });
}

QString GetClipboardText() {
    // Other programs of the desktop end their lines with LF alone; ours are split at CR.
    return ToCrLf(tessara::ClipboardText());
}

void SetClipboardText(const QString& text) {
    if (!text.isEmpty())
        tessara::SetClipboardText(text);
}

void TEditorCommands::CopyToClipboard() {
    scriptedit::SetClipboardText(m_editor.GetSelText());
}

void TEditorCommands::CutToClipboard() {
    CopyToClipboard();
    DeleteSelection(true);
}

void TEditorCommands::PasteFromClipboard() {
    m_editor.PasteText(GetClipboardText());
}

} // namespace tessara::scriptedit
