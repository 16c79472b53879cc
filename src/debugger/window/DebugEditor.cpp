#include "debugger/window/DebugEditor.h"

#include "scriptedit/Completion.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace tessara::debugger {
namespace {

constexpr scriptedit::TColor Navy = 0x800000;

/// The completion list of a program: each item's name in the font's colour, its parameters or
/// type in grey.
class TDebugUlxPopupEditList : public scriptedit::TPopupEditList {
public:
    using TPopupEditList::TPopupEditList;

    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) override {
        const QString text = index >= 0 && index < Items().Count() ? Items()[index] : QString();
        qsizetype cut = text.indexOf(u'(');
        if (cut < 0)
            cut = text.indexOf(u':');
        const QString name = cut < 0 ? text : text.left(cut);
        const QString detail = cut < 0 ? QString() : text.mid(cut);
        const QPalette& colors = palette();
        QColor back = colors.color(QPalette::Base);
        QColor nameColour = scriptedit::ToQColor(Navy);
        QColor detailColour(0x80, 0x80, 0x80);
        if (selected) {
            back = colors.color(Active ? QPalette::Highlight : QPalette::Button);
            nameColour = colors.color(Active ? QPalette::HighlightedText : QPalette::ButtonText);
            detailColour = QColor(0xC0, 0xC0, 0xC0);
        }
        painter.fillRect(rect, back);
        painter.setFont(font());
        QRect area = rect.adjusted(1, 0, 0, 0);
        painter.setPen(nameColour);
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, name);
        if (detail.isEmpty())
            return;
        area.setLeft(area.left() + painter.fontMetrics().horizontalAdvance(name));
        painter.setPen(detailColour);
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, detail);
    }
};

} // namespace

int LineOfOffset(const QStringList& lines, int offset) {
    int line = 0;
    qint64 start = 0;
    while (line < lines.size() - 1 && start + lines[line].size() + 2 <= offset) {
        start += lines[line].size() + 2;
        ++line;
    }
    return offset <= 0 ? 0 : line;
}

QString WrapText(const QString& text, const QString& continuation) {
    QStringList lines;
    for (int at = 0; at < text.size(); at += 100)
        lines.append(text.mid(at, 100));
    return lines.join(continuation);
}

TDebugEditor::TDebugEditor(int progId, QWidget* parent) : TUlxEditor(parent), m_progId(progId) {
    setObjectName(u"DebugEditor"_s);
    OnCheckLineHint = [this](scriptedit::TCustomEditor&, QString& word) {
        Fire(OnLineHint, word);
        return false;
    };
}

TDebugEditor::~TDebugEditor() = default;

QStringList TDebugEditor::LineTexts() const {
    QStringList texts;
    for (int i = 0; i < LineCount(); ++i)
        texts.append(GetLineText(i));
    return texts;
}

std::vector<debugstream::TProgramLine> TDebugEditor::ProgramLines() const {
    std::vector<debugstream::TProgramLine> lines;
    for (int i = 0; i < LineCount(); ++i)
        lines.push_back({LineState(i), GetLineText(i)});
    return lines;
}

void TDebugEditor::SetProgramLines(const std::vector<debugstream::TProgramLine>& lines) {
    const bool saving = Saving();
    SetSaving(false);
    BeginUpdate();
    try {
        QStringList texts;
        for (const auto& line : lines)
            texts.append(line.Text);
        Lines().Clear();
        SetLines(texts);
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            SetLineState(i, lines[i].State);
    } catch (...) {
        EndUpdate();
        SetSaving(saving);
        throw;
    }
    EndUpdate();
    SetSaving(saving);
    ClearUndo();
    MarkModified(false);
}

void TDebugEditor::MarkModified(bool modified) {
    SetModified(modified);
    Fire(OnChange);
}

void TDebugEditor::GoToLine(int line, int column) {
    if (LineCount() == 0)
        return;
    line = std::clamp(line, 0, LineCount() - 1);
    GotoLine(line);
    MoveCaret(column, line, false);
}

int TDebugEditor::OffsetToLineCount(int offset) const {
    int line = 0;
    for (qint64 rest = offset; line < LineCount() && rest > 0; ++line)
        rest -= GetLineText(line).size() + 2;
    return line;
}

QString TDebugEditor::TakeWordAtCaret() {
    int position = CaretX() + 1;
    const QString word = GetWordAt(position, CaretY());
    if (!word.isEmpty())
        MoveCaret(std::max(position - 1, 0), CaretY(), false);
    return word;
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

void TDebugEditor::ShowCompletion(const QStringList& items) {
    if (!items.isEmpty())
        ShowDropDownList(items.join(u"\r\n"_s));
}

void TDebugEditor::ShowHintAtCaret(const QString& text) {
    QToolTip::showText(viewport()->mapToGlobal(GetCaretClientPos()), text, this);
}

void TDebugEditor::ShowHintAtMouse(const QString& text) {
    QToolTip::showText(QCursor::pos() + QPoint(0, 10), text, this);
}

scriptedit::TPopupEditList* TDebugEditor::CreateDropDownList() {
    auto* list = new TDebugUlxPopupEditList(*this);
    list->hide();
    return list;
}

void TDebugEditor::KeyDown(QKeyEvent& event) {
    const QString typed = event.text();
    const bool closes = typed.size() == 1 && QStringView(u"(.;").contains(typed[0]) &&
                        !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool wasOpen = closes && DropDownShown();
    if (wasOpen)
        CloseDropDownList(true);
    TUlxEditor::KeyDown(event);
    if (!wasOpen || ReadOnly())
        return;
    if (typed == u"(") {
        InsertText(u")"_s, false);
        MoveCaret(CaretX() - 1, CaretY(), false);
    }
    Fire(OnCompletionClosedBy, typed[0]);
}

} // namespace tessara::debugger
