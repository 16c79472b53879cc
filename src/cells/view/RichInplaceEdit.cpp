#include "cells/view/RichInplaceEdit.h"

#include "cells/model/CellValues.h"
#include "cells/view/CellControl.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>
#include <QLayout>
#include <QTextBlock>
#include <QTextEdit>

namespace tessara::cells {

namespace {

constexpr int TextMargin = 2;

/// Each stretch of the editor's text carries its TCellFont whole, so that nothing is lost on the
/// way through QFont.
constexpr int CellFontProperty = QTextFormat::UserProperty;

constexpr std::pair<Qt::Key, TFontStyle> StyleKeys[] = {
    {Qt::Key_B, fsBold}, {Qt::Key_I, fsItalic}, {Qt::Key_U, fsUnderline}, {Qt::Key_R, fsStrikeOut}};

/// By THorzAlignment.
constexpr std::array Alignments{Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

QTextCharFormat FormatOf(const TCellFont& font) {
    QTextCharFormat format;
    format.setFont(font.ToQFont());
    format.setForeground(font.Color);
    format.setProperty(CellFontProperty, QVariant::fromValue(font));
    return format;
}

struct TStretch {
    int Position;
    QString Text;
    QTextCharFormat Format;
};

/// The whole text in stretches of one format each; the break before a line is a stretch too.
std::vector<TStretch> StretchesOf(const QTextDocument& document) {
    std::vector<TStretch> stretches;
    for (QTextBlock line = document.begin(); line.isValid(); line = line.next()) {
        if (line != document.begin())
            stretches.push_back({line.position() - 1, u"\n"_s, line.charFormat()});
        for (auto part = line.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            stretches.push_back({fragment.position(), fragment.text(), fragment.charFormat()});
        }
    }
    return stretches;
}

} // namespace

TRichInplaceEdit::TRichInplaceEdit(TCellControl& control, THorzAlignment alignment)
    : TInplaceEdit(control), reText(Make<QTextEdit>(u"reText")) {
    reText->setFrameShape(QFrame::NoFrame);
    reText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    reText->setFocusPolicy(Qt::ClickFocus);
    reText->setAcceptRichText(false);
    reText->document()->setDocumentMargin(TextMargin);
    QTextOption option = reText->document()->defaultTextOption();
    option.setAlignment(Alignments[alignment]);
    reText->document()->setDefaultTextOption(option);
    reText->installEventFilter(this);
    layout()->addWidget(reText);
    setFocusProxy(reText);

    Connect(reText, &QTextEdit::textChanged, this, [this] { SetModified(true); });
    for (const auto moved : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged})
        Connect(reText, moved, this, [this] { ReportSelection(); });
}

TRichText TRichInplaceEdit::RichText() const {
    TRichText text;
    for (TStretch& stretch : StretchesOf(*reText->document()))
        text.Append(ToCrLf(stretch.Text.replace(QChar::LineSeparator, u'\n')),
                    FontOf(stretch.Format));
    return text;
}

TCellFont TRichInplaceEdit::SelectionFont() const {
    return FontOf(reText->currentCharFormat());
}

void TRichInplaceEdit::EditSelectionFont(const std::function<void(TCellFont&)>& edit) {
    const auto edited = [&](const QTextCharFormat& format) {
        TCellFont font = FontOf(format);
        edit(font);
        return FormatOf(font);
    };
    const QTextCursor selection = reText->textCursor();
    if (!selection.hasSelection())
        reText->setCurrentCharFormat(edited(reText->currentCharFormat()));
    QTextCursor cursor = selection;
    cursor.beginEditBlock();
    for (const TStretch& stretch : StretchesOf(*reText->document())) {
        const int start = std::max(stretch.Position, selection.selectionStart());
        const int end = std::min(stretch.Position + static_cast<int>(stretch.Text.size()),
                                 selection.selectionEnd());
        if (start < end) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(edited(stretch.Format));
        }
    }
    cursor.endEditBlock();
    ReportSelection();
}

int TRichInplaceEdit::CaretLine() const {
    return reText->document()->findBlock(reText->textCursor().selectionStart()).blockNumber();
}

int TRichInplaceEdit::CaretColumn() const {
    const int start = reText->textCursor().selectionStart();
    return start - reText->document()->findBlock(start).position();
}

void TRichInplaceEdit::ShowEditor(TCell& cell, bool loadValue) {
    m_cellFont = cell.Font();
    const TCellData& data = cell.Data();
    // A cell that has just become a rich one starts with its plain value, which storing replaces.
    const TRichText text{data.Format.isEmpty() ? data.Text : data.Format, data.RichRuns};
    Load(loadValue ? text : TRichText());
}

void TRichInplaceEdit::LoadText(const QString& text) {
    Load({text, {}});
}

void TRichInplaceEdit::Store(TCell& cell) {
    // The attribute may have been taken off while the editor was open.
    if (cell.HasOutLine(olRichText))
        SetRichText(cell, RichText());
    else
        cell.SetFormat(RichText().Text);
}

std::function<void()> TRichInplaceEdit::CommandFor(const QKeyEvent& key) {
    const auto* found =
        std::ranges::find(StyleKeys, key.key(), &std::pair<Qt::Key, TFontStyle>::first);
    if (key.modifiers() != Qt::ControlModifier || found == std::end(StyleKeys))
        return {};
    return [this, style = found->second] {
        const bool on = !SelectionFont().Style.testFlag(style);
        EditSelectionFont([&](TCellFont& font) { font.Style.setFlag(style, on); });
    };
}

void TRichInplaceEdit::Load(const TRichText& text) {
    reText->clear();
    reText->setCurrentCharFormat(FormatOf(m_cellFont));
    QTextCursor cursor(reText->document());
    qsizetype covered = 0;
    for (const TRichRun& run : text.Runs) {
        cursor.insertText(text.Text.mid(covered, run.Length), FormatOf(run.Font));
        covered += run.Length;
    }
    cursor.insertText(text.Text.mid(covered), FormatOf(m_cellFont));
    reText->moveCursor(QTextCursor::End);
    reText->document()->clearUndoRedoStacks();
    SetModified(false);
}

TCellFont TRichInplaceEdit::FontOf(const QTextFormat& format) const {
    const QVariant font = format.property(CellFontProperty);
    return font.isValid() ? font.value<TCellFont>() : m_cellFont;
}

void TRichInplaceEdit::ReportSelection() {
    if (!isHidden())
        Fire(Control().OnEditSelectionChange);
}

} // namespace tessara::cells
