#include "debugger/window/DebugEditor.h"

#include "debugger/window/Highlighter.h"
#include "platform/ui/Guard.h"

#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QToolTip>

namespace tessara::debugger {
namespace {

constexpr int GutterBase = 46;
const QColor BreakpointBack{255, 205, 205};
const QColor ExecBack{190, 205, 255};

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

quint32 StateOf(const QTextBlock& block) {
    return block.userState() == -1 ? 0 : static_cast<quint32>(block.userState());
}

} // namespace

/// The completion list: each item's name in the font's colour, its parameters or type in grey.
class TDebugUlxPopupEditList : public QListWidget {
public:
    explicit TDebugUlxPopupEditList(QWidget* parent) : QListWidget(parent) {
        setItemDelegate(new TDelegate(this));
    }

private:
    class TDelegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        void paint(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override {
            const QString text = index.data().toString();
            qsizetype cut = text.indexOf(u'(');
            if (cut < 0)
                cut = text.indexOf(u':');
            const QString name = cut < 0 ? text : text.left(cut);
            const QString detail = cut < 0 ? QString() : text.mid(cut);
            const bool selected = option.state & QStyle::State_Selected;
            const QPalette& palette = option.palette;
            painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
            QRect area = option.rect.adjusted(1, 0, 0, 0);
            painter->setPen(selected ? palette.highlightedText().color() : QColor(0, 0, 128));
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, name);
            area.setLeft(area.left() + option.fontMetrics.horizontalAdvance(name));
            painter->setPen(selected ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80));
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, detail);
        }
    };
};

QString WrapText(const QString& text, const QString& continuation) {
    QStringList lines;
    for (int at = 0; at < text.size(); at += 100)
        lines.append(text.mid(at, 100));
    return lines.join(continuation);
}

int LineOfOffset(const QStringList& lines, int offset) {
    int line = 0;
    qint64 start = 0;
    while (line < lines.size() - 1 && start + lines[line].size() + 2 <= offset) {
        start += lines[line].size() + 2;
        ++line;
    }
    return offset <= 0 ? 0 : line;
}

class TDebugEditor::TGutter : public QWidget {
public:
    explicit TGutter(TDebugEditor* editor) : QWidget(editor), m_editor(editor) {
        setObjectName(u"Gutter"_s);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {m_editor->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintGutter(event); }
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const int line = m_editor->cursorForPosition(QPoint(0, help->pos().y())).blockNumber();
        QStringList texts;
        for (const TCompileProblem& problem : m_editor->Problems())
            if (problem.Line == line)
                texts.append(u"- "_s + WrapText(problem.Text, u"\r\n  "_s));
        if (texts.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), texts.join(u"\r\n"_s), this);
        return true;
    }
    void mousePressEvent(QMouseEvent* event) override {
        Guard([&] { m_editor->GutterClicked(event->position().toPoint().y()); });
    }

private:
    TDebugEditor* m_editor;
};

TDebugEditor::TDebugEditor(int progId, QWidget* parent)
    : QPlainTextEdit(parent), m_progId(progId), m_gutter(new TGutter(this)) {
    setObjectName(u"DebugEditor"_s);
    setLineWrapMode(NoWrap);
    setFont(QFont(u"Liberation Mono"_s, 10));
    setTabChangesFocus(false);
    setMouseTracking(true);
    setViewportMargins(GutterWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        dy ? m_gutter->scroll(0, dy)
           : m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        m_marksDirty = true;
        if (m_loading)
            return;
        m_empty = false;
        Guard([this] { OnChange(); });
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        UpdateMarks();
        Guard([this] { OnCaretMoved(); });
    });
}

TDebugEditor::~TDebugEditor() = default;

int TDebugEditor::GutterWidth() const {
    return GutterBase;
}

int TDebugEditor::LineCount() const {
    return m_empty ? 0 : document()->blockCount();
}

QStringList TDebugEditor::Lines() const {
    QStringList lines;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        lines.append(block.text());
    if (LineCount() == 0)
        lines.clear();
    return lines;
}

QString TDebugEditor::FullText() const {
    QString text;
    for (const QString& line : Lines())
        text += line + u"\r\n"_s;
    return text;
}

quint32 TDebugEditor::LineState(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() && line < LineCount() ? StateOf(block) : 0;
}

void TDebugEditor::SetLineState(int line, quint32 state) {
    QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    block.setUserState(static_cast<int>(state));
    m_marksDirty = true;
    UpdateMarks();
    m_gutter->update();
}

std::vector<debugstream::TProgramLine> TDebugEditor::ProgramLines() const {
    std::vector<debugstream::TProgramLine> lines;
    int number = 0;
    for (const QString& text : Lines())
        lines.push_back({LineState(number++), text});
    return lines;
}

void TDebugEditor::SetProgramLines(const std::vector<debugstream::TProgramLine>& lines) {
    m_loading = true;
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QStringList texts;
    for (const auto& line : lines)
        texts.append(line.Text);
    setPlainText(texts.join(u'\n'));
    // An empty program still has one empty block; a program of one empty line marks it.
    int number = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        block.setUserState(
            number < static_cast<int>(lines.size()) ? static_cast<int>(lines[number++].State) : -1);
    m_empty = lines.empty();
    m_marksDirty = true;
    document()->setUndoRedoEnabled(undo);
    m_loading = false;
    SetModified(false);
    UpdateMarks();
}

void TDebugEditor::ClearUndo() {
    document()->clearUndoRedoStacks();
}

bool TDebugEditor::IsModified() const {
    return document()->isModified();
}

void TDebugEditor::SetModified(bool modified) {
    document()->setModified(modified);
    Guard([this] { OnChange(); });
}

int TDebugEditor::CaretLine() const {
    return textCursor().blockNumber();
}

int TDebugEditor::CaretColumn() const {
    return textCursor().positionInBlock();
}

void TDebugEditor::GoToLine(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 0));
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(column, block.length() - 1));
    setTextCursor(cursor);
    centerCursor();
}

void TDebugEditor::SetExecLine(int line) {
    m_execLine = line;
    if (line >= 0)
        GoToLine(line);
    UpdateMarks();
    m_gutter->update();
}

void TDebugEditor::SelectRange(int start, int end) {
    const auto toPosition = [&](int offset) {
        int position = 0;
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
            const int length = block.text().size();
            if (offset <= length)
                return position + std::max(offset, 0);
            offset -= length + 2;
            position += length + 1;
            if (offset < 0)
                return position - 1;
        }
        return document()->characterCount() - 1;
    };
    QTextCursor cursor = textCursor();
    cursor.setPosition(toPosition(start));
    cursor.setPosition(toPosition(std::max(start, end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString TDebugEditor::SelectedText() const {
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u"\r\n"_s);
}

QString TDebugEditor::WordAt(const QTextCursor& at) const {
    const QString line = at.block().text();
    int start = at.positionInBlock();
    int end = start;
    while (start > 0 && IsWordCharacter(line[start - 1]))
        --start;
    while (end < line.size() && IsWordCharacter(line[end]))
        ++end;
    return line.mid(start, end - start);
}

QString TDebugEditor::GetTextBeforeCaret() const {
    QString text;
    const QTextCursor caret = textCursor();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block == caret.block())
            return text + block.text().left(caret.positionInBlock());
        text += block.text() + u"\r\n"_s;
    }
    return text;
}

void TDebugEditor::InsertText(const QString& text) {
    if (!isReadOnly())
        insertPlainText(text);
}

void TDebugEditor::ShowCompletion(const QStringList& items) {
    if (items.isEmpty())
        return;
    if (!m_completion) {
        m_completion = new TDebugUlxPopupEditList(this);
        m_completion->setObjectName(u"CompletionList"_s);
        m_completion->setFocusPolicy(Qt::NoFocus);
        connect(m_completion, &QListWidget::itemDoubleClicked, this,
                [this] { Guard([this] { AcceptCompletion(); }); });
    }
    m_completion->clear();
    m_completion->addItems(items);
    m_completion->setCurrentRow(0);
    const QRect caret = cursorRect();
    m_completion->setGeometry(caret.left() + GutterWidth(), caret.bottom() + 2, 320,
                              std::min(200, 18 * static_cast<int>(items.size()) + 6));
    m_completion->show();
    m_completion->raise();
}

bool TDebugEditor::AcceptCompletion() {
    if (!m_completion || !m_completion->isVisible())
        return false;
    QString text = m_completion->currentItem() ? m_completion->currentItem()->text() : QString();
    m_completion->hide();
    // A prompt such as "Сумма(Знач: Дробное)" inserts only its name.
    for (const QChar cut : {u'(', u':'}) {
        if (const auto at = text.indexOf(cut); at >= 0) {
            text.truncate(at);
            break;
        }
    }
    QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    int start = cursor.positionInBlock();
    while (start > 0 && IsWordCharacter(line[start - 1]))
        --start;
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                        cursor.positionInBlock() - start);
    cursor.insertText(text.trimmed());
    setTextCursor(cursor);
    return true;
}

void TDebugEditor::ShowHintAtCaret(const QString& text) {
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()), text, this);
}

void TDebugEditor::ShowHintAt(QPoint screen, const QString& text) {
    QToolTip::hideText();
    QToolTip::showText(screen, text, this);
}

int TDebugEditor::OffsetToLineCount(int offset) const {
    const QStringList lines = Lines();
    int line = 0;
    for (qint64 rest = offset; line < lines.size() && rest > 0; ++line)
        rest -= lines[line].size() + 2;
    return line;
}

int TDebugEditor::MarkInstruction(int number) {
    AsmLine = -1;
    if (number >= 0) {
        int count = 0;
        const QStringList lines = SplitLines(AsmText);
        for (int i = 0; i < lines.size() && AsmLine < 0; ++i) {
            const bool instruction =
                lines[i].size() >= 5 && std::all_of(lines[i].begin(), lines[i].begin() + 5,
                                                    [](QChar c) { return c.isDigit(); });
            if (instruction && count++ == number)
                AsmLine = i;
        }
    }
    return AsmLine;
}

void TDebugEditor::SetColorScheme(const std::array<quint32, 22>& scheme) {
    if (auto* highlighter = document()->findChild<QSyntaxHighlighter*>())
        static_cast<TUlxHighlighter*>(highlighter)->SetScheme(scheme);
}

void TDebugEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), GutterWidth(), area.height());
}

void TDebugEditor::keyPressEvent(QKeyEvent* event) {
    if (m_completion && m_completion->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(m_completion, event);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            AcceptCompletion();
            return;
        case Qt::Key_Escape:
            m_completion->hide();
            return;
        default:
            break;
        }
    }
    if (OnKeyDown && OnKeyDown(event))
        return;
    const QString typed = event->text();
    const bool closes = typed.size() == 1 && QStringView(u"(.;").contains(typed[0]);
    const bool wasOpen = closes && AcceptCompletion();
    QPlainTextEdit::keyPressEvent(event);
    if (wasOpen && !isReadOnly()) {
        if (typed == u"(") {
            insertPlainText(u")"_s);
            moveCursor(QTextCursor::Left);
        }
        OnCompletionClosedBy(typed[0]);
    }
    if (m_completion && m_completion->isVisible() && !typed.isEmpty() && !IsWordCharacter(typed[0]))
        m_completion->hide();
}

void TDebugEditor::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers() & Qt::ControlModifier)
        Guard([this] { OnCtrlClick(); });
}

bool TDebugEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QTextCursor at = cursorForPosition(static_cast<QHelpEvent*>(event)->pos());
        m_mouseWord = WordAt(at);
        QString before;
        for (QTextBlock block = document()->firstBlock(); block != at.block(); block = block.next())
            before += block.text() + u"\r\n"_s;
        int end = at.positionInBlock();
        const QString line = at.block().text();
        while (end < line.size() && IsWordCharacter(line[end]))
            ++end;
        m_mouseTextBefore = before + line.left(end);
        Guard([this] { OnLineHint(m_mouseWord); });
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TDebugEditor::UpdateMarks() {
    const auto mark = [](const QTextBlock& block, const QColor& colour) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.format.setBackground(colour);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        return selection;
    };
    // The breakpoints are looked for only after a change, so that a step costs the same
    // however long the program is.
    if (m_marksDirty) {
        m_breakMarks.clear();
        for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
            if (block.userState() != -1 && StateOf(block) & LineState::Breakpoint)
                m_breakMarks.append(mark(block, BreakpointBack));
        m_marksDirty = false;
    }
    QList<QTextEdit::ExtraSelection> marks = m_breakMarks;
    if (m_execLine >= 0)
        marks.append(mark(document()->findBlockByNumber(m_execLine), ExecBack));
    setExtraSelections(marks);
}

void TDebugEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int line = block.blockNumber();
        const quint32 state = block.userState() == -1 ? 0 : StateOf(block);
        const QRect row(0, top, GutterWidth(), height);
        if (state & LineState::Breakpoint) {
            painter.setBrush(Qt::red);
            painter.setPen(Qt::darkRed);
            painter.drawEllipse(QRect(row.left() + 4, row.center().y() - 5, 10, 10));
        } else if (state & LineState::CanBreak) {
            painter.setBrush(Qt::gray);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRect(row.left() + 7, row.center().y() - 2, 4, 4));
        }
        int kind = 3;
        for (const TCompileProblem& problem : m_problems)
            if (problem.Line == line)
                kind = std::min(kind, static_cast<int>(problem.Kind));
        if (kind < 3) {
            static const QString icons[] = {u"dialog-error"_s, u"dialog-warning"_s,
                                            u"dialog-information"_s};
            QIcon::fromTheme(icons[kind])
                .paint(&painter, QRect(row.left() + 16, top, height, height));
        }
        if (line == m_execLine) {
            painter.setBrush(QColor(0, 0, 255));
            painter.setPen(Qt::NoPen);
            const int y = row.center().y();
            const QPoint arrow[] = {{32, y - 5}, {42, y}, {32, y + 5}};
            painter.drawPolygon(arrow, 3);
        }
        block = block.next();
        top += height;
    }
}

void TDebugEditor::GutterClicked(int y) {
    const QTextBlock block = cursorForPosition(QPoint(0, y)).block();
    if (!block.isValid())
        return;
    const int line = block.blockNumber();
    quint32 state = LineState(line);
    if (state & LineState::Breakpoint)
        state &= ~quint32(LineState::Breakpoint);
    else if (state & LineState::CanBreak)
        state |= LineState::Breakpoint;
    else
        return;
    SetLineState(line, state);
    OnBreakpointToggled(line);
}

} // namespace tessara::debugger
