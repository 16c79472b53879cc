// The keyboard, the typed characters and the mouse of the script editor.

#include "scriptedit/Completion.h"
#include "scriptedit/CustomEditor.h"
#include "scriptedit/EditorHints.h"
#include "scriptedit/model/CodeAssist.h"

#include "platform/ui/Guard.h"
#include "platform/ui/KeyboardLayout.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tessara::scriptedit {

namespace {

/// The Latin key in the place of the one pressed, whatever the layout.
int PhysicalKey(const QKeyEvent& event) {
    const int latin = LatinKeyOf(event.key());
    return latin != 0 ? latin : event.key();
}

/// The digit of a digit key, also when Shift made it a symbol; -1 for any other key.
int DigitOf(const QKeyEvent& event) {
    // X11 key codes 10 to 19 are the keys 1 to 9 and 0 of the top row.
    const quint32 code = event.nativeScanCode();
    if (code >= 10 && code <= 19)
        return code == 19 ? 0 : static_cast<int>(code) - 9;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    static constexpr QStringView Shifted = u")!@#$%^&*(";
    if (const qsizetype at = key < 0xFFFF ? Shifted.indexOf(QChar(key)) : -1; at >= 0)
        return static_cast<int>(at);
    static constexpr std::pair<char16_t, int> Russian[] = {
        {u'"', 2}, {u'№', 3}, {u';', 4}, {u':', 6}, {u'?', 7}};
    for (const auto& [symbol, digit] : Russian)
        if (key == symbol)
            return digit;
    return -1;
}

int TrimmedLength(const QString& text) {
    int length = static_cast<int>(text.size());
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return length;
}

bool IsMove(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TCustomEditor::WantsKey(const QKeyEvent& event) const {
    const int key = PhysicalKey(event);
    const auto mods =
        event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods & Qt::ControlModifier) {
        if (DigitOf(event) >= 0 && !(mods & Qt::AltModifier))
            return true;
        switch (key) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_F:
        case Qt::Key_G:
        case Qt::Key_K:
        case Qt::Key_R:
        case Qt::Key_V:
        case Qt::Key_W:
        case Qt::Key_X:
        case Qt::Key_Y:
        case Qt::Key_Z:
        case Qt::Key_Space:
        case Qt::Key_Insert:
        case Qt::Key_Delete:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            return true;
        default:
            return IsMove(key);
        }
    }
    switch (key) {
    case Qt::Key_F3:
    case Qt::Key_F5:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return true;
    default:
        // Alt with a letter opens the window's menus: X11 hands the letter's text along too.
        return IsMove(key) ||
               (!(mods & Qt::AltModifier) && !event.text().isEmpty() && event.text()[0] >= u' ');
    }
}

void TCustomEditor::keyPressEvent(QKeyEvent* event) {
    Guard([&] { KeyDown(*event); });
}

void TCustomEditor::keyReleaseEvent(QKeyEvent* event) {
    if (!m_readOnly)
        Fire(OnKeyUp, *event);
    event->accept();
}

void TCustomEditor::KeyDown(QKeyEvent& event) {
    if (!HandleKey(event))
        return;
    event.accept();
    const auto mods = event.modifiers();
    const bool command = (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const QString text = event.text();
    if (event.key() == Qt::Key_Tab && !(mods & ~Qt::KeypadModifier)) {
        KeyPress(u'\t');
    } else if (!command && !text.isEmpty() && text[0] >= u' ' && text[0] != QChar(0x7F)) {
        for (const QChar c : text)
            KeyPress(c);
    }
}

void TCustomEditor::inputMethodEvent(QInputMethodEvent* event) {
    Guard([&] {
        for (const QChar c : event->commitString())
            KeyPress(c);
    });
    event->accept();
}

QVariant TCustomEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    auto* self = const_cast<TCustomEditor*>(this);
    switch (query) {
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return self->CaretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return GetActiveConfiguration().Font();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return m_caret.x();
    case Qt::ImSurroundingText:
        return GetLineText(m_caret.y());
    case Qt::ImEnabled:
        return !m_readOnly;
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool TCustomEditor::HandleKey(QKeyEvent& event) {
    const int key = PhysicalKey(event);
    const auto mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool noShifts = !ctrl && !shift && !alt;

    if (DropDownShown()) {
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Delete:
            break;
        default:
            m_completion->Key(event);
            return true;
        }
    }
    if (!(DropDownShown() && HintKind() == 0) && OnKeyDown) {
        event.ignore();
        OnKeyDown(event);
        if (event.isAccepted())
            return false;
    }
    if (key == Qt::Key_Menu && noShifts) {
        ShowEditMenu(viewport()->mapToGlobal(GetCaretClientPos()));
        return false;
    }
    if (m_readOnly) {
        const bool allowed = IsMove(key) || key == Qt::Key_F3 || key == Qt::Key_F7 ||
                             (ctrl && (key == Qt::Key_Insert || key == Qt::Key_A ||
                                       key == Qt::Key_C || key == Qt::Key_F || key == Qt::Key_G));
        if (!allowed)
            return false;
    }
    if ((noShifts && (IsMove(key) || key == Qt::Key_F3 || key == Qt::Key_F5)) ||
        (ctrl && (key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left ||
                  key == Qt::Key_Right || key == Qt::Key_Delete || key == Qt::Key_F ||
                  key == Qt::Key_G || key == Qt::Key_R || key == Qt::Key_V || key == Qt::Key_X)))
        m_lines.CloseLastEntry();
    if (m_chordPending) {
        // The character of the chord's second key is not typed.
        HandleChord(event);
        return false;
    }
    if (alt && key == Qt::Key_Backspace) {
        Undo();
    } else if (shift && !ctrl && key == Qt::Key_Insert) {
        PasteFromClipboard();
    } else if (shift && !ctrl && key == Qt::Key_Delete) {
        CutToClipboard();
    } else if (ctrl) {
        HandleCtrlKey(event, shift);
    } else {
        HandlePlainKey(event, shift);
    }
    return true;
}

void TCustomEditor::HandleCtrlKey(QKeyEvent& event, bool shift) {
    const int key = PhysicalKey(event);
    const bool alt = event.modifiers() & Qt::AltModifier;
    const int line = m_caret.y();
    const QString text = GetLineText(line);
    if (const int digit = DigitOf(event); digit >= 0 && key != Qt::Key_Space) {
        if (!alt && !(event.modifiers() & Qt::KeypadModifier))
            Bookmark(digit + 1, shift);
        return;
    }
    switch (key) {
    case Qt::Key_Space:
        if (AutoKeys) {
            if (shift)
                ShowWordHint(QString());
            else
                ShowDropDownList(QString());
        } else {
            KeyPress(u' ');
        }
        break;
    case Qt::Key_End: {
        const int last = std::max(0, LastVisibleLine());
        MoveCaret(TrimmedLength(GetLineText(last)), last, shift);
        break;
    }
    case Qt::Key_Home:
        MoveCaret(0, 0, shift);
        break;
    case Qt::Key_Left:
        if (m_caret.x() == 0) {
            const int previous = PrevVisibleLine(line);
            MoveCaret(TrimmedLength(GetLineText(previous)), previous, shift);
        } else {
            WordLeft(shift);
        }
        break;
    case Qt::Key_Right:
        if (m_caret.x() < TrimmedLength(text))
            WordRight(shift);
        else
            MoveCaret(0, NextVisibleLine(line), shift);
        break;
    case Qt::Key_Insert:
    case Qt::Key_C:
        CopyToClipboard();
        break;
    case Qt::Key_Delete:
        DeleteSelection(true);
        break;
    case Qt::Key_A:
        SelectAll();
        break;
    case Qt::Key_F:
        if (HasOption(eoSearchAndReplace))
            ExecuteFind();
        break;
    case Qt::Key_R:
        if (HasOption(eoSearchAndReplace))
            ExecuteReplace();
        break;
    case Qt::Key_G:
        ExecuteGotoLine();
        break;
    case Qt::Key_K:
        m_chordPending = true;
        break;
    case Qt::Key_V:
        PasteFromClipboard();
        break;
    case Qt::Key_W:
        m_inspectWord = m_inspectWord.isEmpty() ? GetWordAtCaret() : QString();
        viewport()->update();
        break;
    case Qt::Key_X:
        CutToClipboard();
        break;
    case Qt::Key_Y:
        DeleteCaretLine();
        break;
    case Qt::Key_Z:
        Undo();
        break;
    case Qt::Key_Plus:
        if (event.modifiers() & Qt::KeypadModifier)
            CollapseRegionAt(line, false, true);
        break;
    case Qt::Key_Minus:
        if (event.modifiers() & Qt::KeypadModifier)
            CollapseRegionAt(line, true, true);
        break;
    default:
        break;
    }
}

void TCustomEditor::HandlePlainKey(QKeyEvent& event, bool shift) {
    const int key = PhysicalKey(event);
    const int line = m_caret.y();
    const int column = m_caret.x();
    const QString text = GetLineText(line);
    switch (key) {
    case Qt::Key_Backspace:
        DeleteBackward();
        if (DropDownShown())
            FilterDropDownList();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (DropDownShown())
            CloseDropDownList(true);
        else if (!(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            NewLine();
        break;
    case Qt::Key_Escape:
        CloseDropDownList(false);
        HideHint();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int lines = std::max(1, VisibleLines());
        const int direction = key == Qt::Key_PageUp ? -1 : 1;
        int top = m_topLine;
        for (int k = 0; k < lines; ++k)
            top = direction < 0 ? PrevVisibleLine(top) : NextVisibleLine(top);
        SetTopLine(top, false);
        MoveBy(direction * lines, shift);
        break;
    }
    case Qt::Key_End: {
        const int trimmed = TrimmedLength(text);
        MoveCaret(column != trimmed ? trimmed : static_cast<int>(text.size()), line, shift);
        break;
    }
    case Qt::Key_Home: {
        int target = 0;
        if (column == 0) {
            while (target < text.size() && (text[target] == u' ' || text[target] == u'\t'))
                ++target;
            if (target >= text.size())
                target = 0;
        }
        MoveCaret(target, line, shift);
        break;
    }
    case Qt::Key_Left:
        MoveCaret(column - 1, line, shift);
        break;
    case Qt::Key_Right:
        MoveCaret(column + 1, line, shift);
        break;
    case Qt::Key_Up:
        MoveBy(-1, shift);
        break;
    case Qt::Key_Down:
        MoveBy(1, shift);
        break;
    case Qt::Key_Delete:
        DeleteForward();
        if (DropDownShown())
            FilterDropDownList();
        break;
    case Qt::Key_F3:
        if (HasOption(eoSearchAndReplace))
            SearchAgain();
        break;
    case Qt::Key_F5:
        ToggleBreakPoint(line);
        break;
    default:
        break;
    }
}

void TCustomEditor::HandleChord(QKeyEvent& event) {
    m_chordPending = false;
    const int key = PhysicalKey(event);
    if (const int digit = DigitOf(event); digit >= 0 && !(event.modifiers() & Qt::AltModifier)) {
        SetBookmark(m_caret.y(), digit + 1);
    } else if (key == Qt::Key_I) {
        IndentBlock(BlockIdent());
    } else if (key == Qt::Key_U) {
        IndentBlock(-BlockIdent());
    }
}

void TCustomEditor::MoveBy(int lines, bool select) {
    int target = m_caret.y();
    if (HasOption(eoFolding)) {
        for (int k = 0; k < std::abs(lines); ++k)
            target = lines < 0 ? PrevVisibleLine(target) : NextVisibleLine(target);
    } else {
        target = std::clamp(target + lines, 0, std::max(0, m_lines.Count() - 1));
    }
    MoveCaret(m_caret.x(), target, select);
}

void TCustomEditor::WordLeft(bool select) {
    const QString text = GetLineText(m_caret.y());
    const TCharSet& delimiters = Syntax().WordDelimiters;
    int at = std::min(m_caret.x(), static_cast<int>(text.size()));
    if (m_caret.x() > text.size()) {
        MoveCaret(at, m_caret.y(), select);
        return;
    }
    while (at > 0 && delimiters.Contains(text[at - 1]))
        --at;
    while (at > 0 && !delimiters.Contains(text[at - 1]))
        --at;
    MoveCaret(at, m_caret.y(), select);
}

void TCustomEditor::WordRight(bool select) {
    const QString text = GetLineText(m_caret.y());
    const TCharSet& delimiters = Syntax().WordDelimiters;
    int at = m_caret.x();
    while (at < text.size() && !delimiters.Contains(text[at]))
        ++at;
    while (at < text.size() && delimiters.Contains(text[at]))
        ++at;
    MoveCaret(at, m_caret.y(), select);
}

// Typing

void TCustomEditor::KeyPress(QChar c) {
    if (m_readOnly)
        return;
    if (OnKeyPress)
        OnKeyPress(c);
    if (m_chordPending || c.isNull())
        return;
    if (c.unicode() < 32 && c != u'\t')
        return;
    TypeChar(c);
}

void TCustomEditor::TypeChar(QChar c) {
    InUpdate([&] {
        if (m_selAvail)
            DeleteSelection(false);
        const int line = m_caret.y();
        const int column = m_caret.x();
        const QString typed = c == u'\t' ? QString(8 - column % 8, u' ') : QString(c);
        if (m_lines.IsEmpty()) {
            m_lines.Add(QString(column, u' ') + typed);
        } else {
            QString text = m_lines[line];
            if (text.size() < column)
                text += QString(column - text.size(), u' ');
            text.insert(column, typed);
            m_lines.Put(line, text);
        }
        if (HasOption(eoAutoEditColor) && !FindFoldingRegion(line, KindBit(fkEdited), 0))
            AddEditedRegion(line, 1);
        // The caret stays behind what was typed, also in a document that had no lines.
        int target = column + static_cast<int>(typed.size());
        if (c == u' ' && HasOption(eoUseCodeTemplates))
            TryCodeTemplate(target);
        if (HasOption(eoAutoFolding) && (c == u'{' || c == u'}'))
            BuildAutoRegions();
        MoveCaret(target, m_caret.y(), false);
        if (DropDownShown())
            FilterDropDownList();
    });
}

bool TCustomEditor::TryCodeTemplate(int& targetColumn) {
    const int line = m_caret.y();
    const int blank = targetColumn - 1;
    if (!IsCodePosition(QPoint(blank, line)))
        return false;
    const QString text = m_lines[line];
    const int start = static_cast<int>(text.lastIndexOf(u' ', blank - 1)) + 1;
    const QString name = text.mid(start, blank - start);
    if (name.isEmpty())
        return false;
    const std::optional<QString> value = FindCodeTemplate(CodeTemplates(), name);
    if (!value)
        return false;
    m_lines.Put(line, text.left(start) + text.mid(blank + 1));
    SetCaretXY(start, line);
    targetColumn = start;
    if (value->isEmpty())
        return true;
    const TExpansion expansion = ExpandCodeTemplate(*value, name, start);
    InsertText(expansion.Text, false);
    if (expansion.Caret) {
        MoveCaret(expansion.Caret->x(), line + expansion.Caret->y(), false);
        targetColumn = expansion.Caret->x();
    } else {
        MoveCaret(start, line, false);
    }
    return true;
}

// The mouse

QPoint TCustomEditor::PositionAt(QPoint point) {
    const int line = std::clamp(LineAtY(point.y()), 0, std::max(0, m_lines.Count() - 1));
    return {std::max(0, ColumnAtX(point.x())), line};
}

void TCustomEditor::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        CloseDropDownList(false);
        HideHint();
        const QPoint at = event->position().toPoint();
        Fire(OnMouseDown, *event);
        if (event->button() != Qt::LeftButton)
            return;
        m_leftButtonDown = true;
        setFocus(Qt::MouseFocusReason);
        const int gutter = GutterWidth();
        const QPoint position = PositionAt(at);
        if (at.x() < 16) {
            ToggleBreakPoint(LineAtY(at.y()));
        } else if (HasOption(eoFolding) && at.x() >= gutter - 13 && at.x() <= gutter) {
            ToggleFoldAt(LineAtY(at.y()));
        } else if (at.x() >= gutter) {
            MoveCaret(position.x(), position.y(), false);
        }
    });
}

void TCustomEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    Guard([&] {
        CloseDropDownList(false);
        HideHint();
        if (event->button() != Qt::LeftButton)
            return;
        m_doubleClickPending = true;
        const QPoint at = event->position().toPoint();
        if (at.x() >= GutterWidth()) {
            const QPoint position = PositionAt(at);
            SetCaretXY(position.x(), position.y());
            SelectWordAtCaret();
        } else if (at.x() < 16) {
            ToggleBreakPoint(LineAtY(at.y()));
        }
        Fire(OnDblClick);
    });
}

void TCustomEditor::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] {
        const QPoint at = event->position().toPoint();
        m_mousePos = at;
        Fire(OnMouseMove, *event);
        const int gutter = GutterWidth();
        viewport()->setCursor(at.x() > gutter + 1 ? Qt::IBeamCursor : Qt::ArrowCursor);
        if ((event->buttons() & Qt::LeftButton) && m_leftButtonDown && !m_doubleClickPending &&
            at.x() >= gutter) {
            const QPoint position = PositionAt(at);
            MoveCaret(position.x(), position.y(), true);
            return;
        }
        if (HasOption(eoFolding) && !GetActiveConfiguration().AlwaysShowRegion()) {
            TFoldingRegion* region = nullptr;
            if (at.x() >= gutter - 13 && at.x() <= gutter)
                region = FindFoldingRegion(LineAtY(at.y()), 0x07, foBox);
            m_regions.SetHighlighted(region);
        }
    });
}

void TCustomEditor::mouseReleaseEvent(QMouseEvent* event) {
    Guard([&] {
        m_doubleClickPending = false;
        m_leftButtonDown = false;
        Fire(OnMouseUp, *event);
        if (event->button() != Qt::RightButton)
            return;
        setFocus(Qt::MouseFocusReason);
        const QPoint at = event->position().toPoint();
        const QPoint position = PositionAt(at);
        SetCaretXY(position.x(), position.y());
        ShowEditMenu(viewport()->mapToGlobal(at));
    });
}

} // namespace tessara::scriptedit
