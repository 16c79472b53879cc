#include "scriptedit/EditorHints.h"

#include "scriptedit/CustomEditor.h"
#include "scriptedit/model/CodeAssist.h"

#include "platform/ui/Widgets.h"

#include <QPainter>
#include <QScreen>

namespace tessara::scriptedit {

TCustomHintWindow::TCustomHintWindow(QWidget* owner) : QWidget(owner) {
    setObjectName(u"HintWindow"_s);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(clInfoBk));
    setPalette(colors);
    setAutoFillBackground(true);
    hide();
}

void TCustomHintWindow::Clear() {
    m_parts.clear();
    update();
}

void TCustomHintWindow::SetText(const QString& text, const QFont& font, const QColor& color,
                                const std::function<bool(QChar)>& breakAfter) {
    m_parts.clear();
    const QFontMetrics metrics(font);
    const QScreen* target = screen();
    const int limit = target ? target->availableGeometry().width() - 8 : 2000;
    bool first = true;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line = paragraph;
        line.remove(u'\r');
        while (metrics.horizontalAdvance(line) > limit && line.size() > 1) {
            // Break after the last splitter that keeps the line within the screen.
            qsizetype cut = line.size() - 1;
            while (cut > 1 && metrics.horizontalAdvance(line.left(cut)) > limit)
                --cut;
            qsizetype split = cut;
            while (split > 0 && !breakAfter(line[split - 1]))
                --split;
            if (split == 0)
                split = cut;
            m_parts.push_back({line.left(split), font, color, !first});
            first = false;
            line = line.mid(split);
        }
        m_parts.push_back({line, font, color, !first});
        first = false;
    }
    update();
}

QString TCustomHintWindow::Text() const {
    QString text;
    for (const TPart& part : m_parts) {
        if (part.NewLine)
            text += u'\n';
        text += part.Text;
    }
    return text;
}

QSize TCustomHintWindow::Measure() const {
    int width = 0;
    int height = 0;
    int lineWidth = 0;
    int lineHeight = 0;
    for (const TPart& part : m_parts) {
        const QFontMetrics metrics(part.Font);
        if (part.NewLine) {
            width = std::max(width, lineWidth);
            height += lineHeight;
            lineWidth = lineHeight = 0;
        }
        lineWidth += metrics.horizontalAdvance(part.Text);
        lineHeight = std::max(lineHeight, metrics.height());
    }
    width = std::max(width, lineWidth);
    height += lineHeight;
    return {width + 6, height + 1};
}

void TCustomHintWindow::ShowAt(QPoint screenPoint) {
    resize(Measure());
    move(screenPoint);
    show();
    raise();
}

void TCustomHintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(Qt::black));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    int x = 3;
    int y = 0;
    int lineHeight = 0;
    // Each line is laid out first, so that its parts share the baseline.
    for (size_t i = 0; i < m_parts.size();) {
        size_t end = i + 1;
        while (end < m_parts.size() && !m_parts[end].NewLine)
            ++end;
        int ascent = 0;
        lineHeight = 0;
        for (size_t k = i; k < end; ++k) {
            const QFontMetrics metrics(m_parts[k].Font);
            ascent = std::max(ascent, metrics.ascent());
            lineHeight = std::max(lineHeight, metrics.height());
        }
        x = 3;
        for (size_t k = i; k < end; ++k) {
            painter.setFont(m_parts[k].Font);
            painter.setPen(m_parts[k].Color);
            painter.drawText(x, y + ascent, m_parts[k].Text);
            x += QFontMetrics(m_parts[k].Font).horizontalAdvance(m_parts[k].Text);
        }
        y += lineHeight;
        i = end;
    }
}

// TEditorHints

TCustomHintWindow& TEditorHints::Window() {
    if (!m_window)
        m_window = new TCustomHintWindow(&m_editor);
    return *m_window;
}

void TEditorHints::Hide() {
    if (m_window)
        m_window->hide();
    m_kind = 0;
}

void TEditorHints::ShowWordHint(const QString& text) {
    if (m_window)
        m_window->hide();
    QString shown = text;
    if (m_editor.OnCheckHintText) {
        const TWaitCursor wait;
        shown = m_editor.OnCheckHintText(m_editor);
    }
    if (shown.isEmpty())
        return;
    ShowHintText(shown, m_editor.CaretX() + 1, true, m_editor.CaretY());
    m_kind = 1;
}

void TEditorHints::ShowHintText(const QString& text, int x, bool atText, int y) {
    if (text.isEmpty())
        return;
    TCustomHintWindow& window = Window();
    window.hide();
    QPoint corner(x, y);
    if (atText) {
        const int row = m_editor.LineToRow(y) - m_editor.LineToRow(m_editor.TopLine()) + 1;
        corner =
            QPoint(m_editor.GutterWidth() + (x - m_editor.LeftCol() - 1) * m_editor.CharWidth(),
                   row * m_editor.LineHeight());
    }
    corner.rx() -= 3;
    const TSyntax& syntax = m_editor.GetActiveConfiguration().Syntax();
    QFont font = m_editor.GetActiveConfiguration().Font();
    window.SetText(text, font, ToQColor(clNavy),
                   [&syntax](QChar c) { return syntax.SplitterChars.Contains(c); });
    window.ShowAt(m_editor.viewport()->mapToGlobal(corner));
    m_kind = 2;
}

void TEditorHints::ShowHintAt(QPoint screenPoint) {
    TCustomHintWindow& window = Window();
    window.hide();
    m_kind = 2;
    window.ShowAt(screenPoint);
}

void TEditorHints::CheckMouseHint(int x, int y) {
    const int line = m_editor.LineAtY(y);
    const int gutter = m_editor.GutterWidth();
    if (x >= gutter) {
        // The column under the mouse, counted from 1 as expressions count.
        int pos = m_editor.ColumnAtX(x) + 1;
        const QString expression = m_editor.GetWordAt(pos, line);
        if (expression.isEmpty()) {
            if (m_kind == 2)
                Hide();
            m_lastPos = QPoint(-1, -1);
            m_lastText.clear();
            m_lineHintText.clear();
            return;
        }
        if (QPoint(pos, line) == m_lastPos && expression == m_lastText)
            return;
        m_lastPos = QPoint(pos, line);
        m_lastText = expression;
        QString text = expression;
        if (m_editor.OnCheckLineHint && !m_editor.OnCheckLineHint(m_editor, text))
            return;
        if (text != m_lineHintText) {
            m_lineHintText = text;
            ShowHintText(text, pos, true, line);
        }
        return;
    }
    TLineImages* images = m_editor.LinesImages();
    if (x > 25 && images && m_editor.OnGetLineImageIndex && line >= 0 &&
        line < m_editor.Lines().Count()) {
        m_imageHints.clear();
        m_editor.OnGetLineImageIndex(
            m_editor, line, [this](const QList<int>& indexes, const QString& hints) {
                const QStringList parts = hints.split(u';');
                for (qsizetype i = 0; i < indexes.size(); ++i)
                    m_imageHints.append(i < parts.size() ? parts[i] : QString());
            });
        const int width = std::max(1, images->Size().width());
        const int index = (x - 26) / width;
        if (x >= 26 && index < m_imageHints.size() && !m_imageHints[index].isEmpty()) {
            const QString hint = m_imageHints[index];
            const QString key = QString::number(line) + u':' + QString::number(index) + hint;
            if (m_kind == 2 && key == m_imageHintShown)
                return;
            m_imageHintShown = key;
            const QRect row = m_editor.GetLineRect(line);
            ShowHintText(hint, 26 + (index + 1) * width, false, row.bottom() + 1);
            return;
        }
    }
    m_imageHintShown.clear();
    if (m_kind != 0)
        Hide();
}

// The editor's side

void TCustomEditor::ShowWordHint(const QString& text) {
    m_hints->ShowWordHint(text);
}

void TCustomEditor::ShowHintText(const QString& text, int x, bool atText, int y) {
    m_hints->ShowHintText(text, x, atText, y);
}

void TCustomEditor::CheckMouseHint(int x, int y) {
    m_hints->CheckMouseHint(x, y);
}

void TCustomEditor::ShowHintAt(QPoint screenPoint) {
    m_hints->ShowHintAt(screenPoint);
}

void TCustomEditor::HideHint() {
    m_hints->Hide();
}

int TCustomEditor::HintKind() const {
    return m_hints->Kind();
}

TCustomHintWindow& TCustomEditor::HintWindow() {
    return m_hints->Window();
}

QString TCustomEditor::GetWordAtCaret() const {
    const QString text = GetLineText(m_caret.y());
    const auto [start, end] = WordRunAt(text, m_caret.x(), GetIdentChars());
    return start < 0 ? QString() : text.mid(start, end - start);
}

QString TCustomEditor::GetCharBeforeCaret() const {
    const QString text = GetLineText(m_caret.y()).left(m_caret.x());
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i] != u' ')
            return QString(text[i]);
    return {};
}

QString TCustomEditor::GetTextBeforeCaret() const {
    QString text;
    for (int line = 0; line < m_caret.y() && line < m_lines.Count(); ++line) {
        text += m_lines[line];
        text += u"\r\n"_s;
    }
    return text + GetLineText(m_caret.y()).left(m_caret.x());
}

QString TCustomEditor::GetCaretLineText() const {
    return GetLineText(m_caret.y());
}

QString TCustomEditor::GetTextUpToHintWord() {
    const int line = LineAtY(m_mousePos.y());
    const int column = std::max(0, ColumnAtX(m_mousePos.x()));
    QString text;
    for (int i = 0; i < line && i < m_lines.Count(); ++i) {
        text += m_lines[i];
        text += u"\r\n"_s;
    }
    const QString current = GetLineText(line);
    int end = std::min(column, static_cast<int>(current.size()));
    while (end < current.size() && GetIdentChars().Contains(current[end]))
        ++end;
    return text + current.left(end);
}

QString TCustomEditor::GetWordAt(int& pos, int line) const {
    return ExpressionAt(
        pos, line, m_lines.Count(), [this](int index) { return m_lines[index]; }, Syntax());
}

} // namespace tessara::scriptedit
