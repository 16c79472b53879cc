#include "debugger/window/Panes.h"

#include "debugger/window/MainWindow.h"
#include "debugger/window/Structure.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace tessara::debugger {
namespace {

QString KindText(TCompileMessageKind kind) {
    switch (kind) {
    case TCompileMessageKind::cmdError:
        return u"[Ошибка]"_s;
    case TCompileMessageKind::cmdWarning:
        return u"[Предупреждение]"_s;
    default:
        return u"[Подсказка]"_s;
    }
}

} // namespace

TDebugPanes::TDebugPanes(TfmUlxDebugger& window)
    : m_window(window), tvMap(new QTreeWidget), lbCallStack(new QListWidget),
      lbMessages(new QListWidget), pnAsm(new QPlainTextEdit) {
    tvMap->setObjectName(u"tvMap"_s);
    tvMap->setHeaderHidden(true);
    QObject::connect(tvMap, &QTreeWidget::itemActivated, &window, [this](QTreeWidgetItem* item) {
        const int line = item->data(0, Qt::UserRole).toInt();
        if (TDebugEditor* active = m_window.ActiveEditor(); active && line != 0) {
            active->GoToLine(line);
            active->setFocus();
        }
    });
    QObject::connect(tvMap, &QTreeWidget::currentItemChanged, &window,
                     [this](QTreeWidgetItem* item) {
                         if (TDebugEditor* active = m_window.ActiveEditor(); active && item)
                             active->SelectedNodeLine = item->data(0, Qt::UserRole).toInt();
                     });
    tvMap->installEventFilter(&window);
    lbCallStack->setObjectName(u"lbCallStack"_s);
    QObject::connect(lbCallStack, &QListWidget::itemDoubleClicked, &window,
                     [this](QListWidgetItem* item) { GoToCall(lbCallStack->row(item)); });
    auto* mapSplit = new QSplitter(Qt::Vertical);
    mapSplit->addWidget(tvMap);
    mapSplit->addWidget(lbCallStack);
    pMap = mapSplit;
    pMap->setObjectName(u"pMap"_s);
    pMap->hide();
    tvMap->hide();
    lbCallStack->hide();

    pnAsm->setObjectName(u"pnAsm"_s);
    pnAsm->setReadOnly(true);
    pnAsm->setLineWrapMode(QPlainTextEdit::NoWrap);
    pnAsm->hide();
    lbMessages->setObjectName(u"lbMessages"_s);
    lbMessages->setMinimumHeight(30);
    lbMessages->hide();
    QObject::connect(lbMessages, &QListWidget::itemDoubleClicked, &window,
                     [this](QListWidgetItem* item) { GoToMessage(lbMessages->row(item)); });
}

void TDebugPanes::GoToCall(int row) {
    if (row < 0 || row >= static_cast<int>(m_stack.size()))
        return;
    const auto& frame = m_stack[row];
    TDebugEditor* editor = m_window.FindEditor(frame.ProgId);
    if (!editor)
        return;
    m_window.Tabs().Widget()->setCurrentWidget(editor);
    editor->GoToLine(row == 0 || frame.Line == -1 ? editor->ExecLine() : frame.Line);
    editor->setFocus();
}

void TDebugPanes::GoToMessage(int row) {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || row < 0 || row >= static_cast<int>(active->Problems().size()))
        return;
    const TCompileProblem& problem = active->Problems()[row];
    active->SelectRange(problem.StartPos, problem.EndPos);
    active->GotoLine(problem.Line);
    active->setFocus();
}

bool TDebugPanes::AsmHasFocus() const {
    return pnAsm->hasFocus();
}

bool TDebugPanes::TreeVisible() const {
    return tvMap->isVisible();
}

void TDebugPanes::FocusTree() {
    tvMap->setFocus();
}

bool TDebugPanes::CallStackVisible() const {
    return lbCallStack->isVisible();
}

void TDebugPanes::Show(TPane pane, bool show) {
    switch (pane) {
    case Structure:
        tvMap->setVisible(show);
        if (show) {
            m_structureProg = 0;
            pMap->show();
            RefreshStructure();
            tvMap->setFocus();
        } else if (TDebugEditor* active = m_window.ActiveEditor()) {
            active->setFocus();
        }
        break;
    case Messages:
        lbMessages->setVisible(show);
        break;
    case Asm:
        pnAsm->setVisible(show);
        break;
    case CallStack:
        lbCallStack->setVisible(show);
        if (show) {
            pMap->show();
            m_window.Post(DebugMessage::CallStack);
        }
        break;
    }
    pMap->setVisible(tvMap->isVisibleTo(pMap) || lbCallStack->isVisibleTo(pMap));
    if (pane != Messages)
        m_window
            .Action(pane == Structure ? u"miStructure"
                    : pane == Asm     ? u"miAsm"
                                      : u"miCallStack")
            ->setChecked(show);
}

void TDebugPanes::FillMessages() {
    lbMessages->clear();
    if (TDebugEditor* active = m_window.ActiveEditor()) {
        for (const TCompileProblem& problem : active->Problems())
            lbMessages->addItem(
                u"%1 %2: %3"_s.arg(KindText(problem.Kind)).arg(problem.Line + 1).arg(problem.Text));
    }
    Show(Messages, lbMessages->count() > 0);
}

void TDebugPanes::RefreshStructure() {
    if (!tvMap->isVisible())
        return;
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active) {
        tvMap->clear();
        m_structureProg = 0;
        return;
    }
    if (m_structureProg == active->ProgId())
        return;
    m_structureProg = active->ProgId();
    FillStructureTree(*tvMap, active->Text(), active->SelectedNodeLine);
}

void TDebugPanes::ShowAsm(const QString& text) {
    if (text.isEmpty())
        pnAsm->clear();
    else
        pnAsm->setPlainText(text);
}

void TDebugPanes::MarkAsmLine(TDebugEditor& editor, int instruction) {
    const int line = editor.MarkInstruction(instruction);
    if (&editor != m_window.ActiveEditor())
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (line >= 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pnAsm->document()->findBlockByNumber(line));
        mark.format.setBackground(QColor(190, 205, 255));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
        pnAsm->setTextCursor(mark.cursor);
    }
    pnAsm->setExtraSelections(marks);
}

void TDebugPanes::FillCallStack(TStream& stream) {
    const debugstream::TCallStack stack = debugstream::ReadCallStack(stream);
    m_stack = stack.Frames;
    lbCallStack->clear();
    for (const auto& frame : m_stack) {
        lbCallStack->addItem(frame.Caption);
        // A caption wider than the list shows whole in its hint.
        if (lbCallStack->fontMetrics().horizontalAdvance(frame.Caption) > lbCallStack->width() - 4)
            lbCallStack->item(lbCallStack->count() - 1)->setToolTip(frame.Caption);
    }
    if (stack.Damaged) {
        lbCallStack->insertItem(0, u"STACK ERROR"_s);
        m_stack.insert(m_stack.begin(), {0, -1, u"STACK ERROR"_s});
    }
}

void TDebugPanes::ClearCallStack() {
    m_stack.clear();
    lbCallStack->clear();
}

void TDebugPanes::PushCall(const QString& caption) {
    m_stack.insert(m_stack.begin(), {0, 0, caption});
    lbCallStack->insertItem(0, caption);
}

void TDebugPanes::PopCall() {
    if (m_stack.empty())
        return;
    m_stack.erase(m_stack.begin());
    delete lbCallStack->takeItem(0);
    if (!m_stack.empty())
        m_stack.front().Line = -1;
}

void TDebugPanes::SetCallAddress(int progId, int line) {
    if (!m_stack.empty()) {
        m_stack.front().ProgId = progId;
        m_stack.front().Line = line;
    }
}

void TDebugPanes::SetEditorLook(const QFont& font, const QPalette& palette) {
    pnAsm->setFont(font);
    pnAsm->setPalette(palette);
}

void TDebugPanes::ApplySettings(const TDebuggerEditorSettings& settings) {
    QFont font(settings.FontName, settings.FontSize);
    for (QWidget* list : std::initializer_list<QWidget*>{tvMap, lbCallStack, lbMessages}) {
        list->setFont(font);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, scriptedit::ToQColor(
                                             static_cast<scriptedit::TColor>(settings.Background)));
        palette.setColor(QPalette::Text, scriptedit::ToQColor(static_cast<scriptedit::TColor>(
                                             settings.Scheme[SchemeIndex::FontColour])));
        list->setPalette(palette);
    }
}

bool TDebugPanes::TreeKey(QObject* watched, QEvent* event) {
    TDebugEditor* active = m_window.ActiveEditor();
    if (event->type() == QEvent::KeyPress && watched == tvMap && active &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right && tvMap->currentItem() &&
        tvMap->currentItem()->childCount() == 0) {
        active->setFocus();
        return true;
    }
    return false;
}

} // namespace tessara::debugger
