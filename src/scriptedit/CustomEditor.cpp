#include "scriptedit/CustomEditor.h"

#include "scriptedit/Completion.h"
#include "scriptedit/EditorCommands.h"
#include "scriptedit/EditorHints.h"
#include "scriptedit/EditorPainter.h"
#include "scriptedit/EditorSearch.h"
#include "scriptedit/model/CodeAssist.h"

#include "platform/core/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

namespace tessara::scriptedit {

namespace {

/// The point ordering of selections: by line, then by column.
bool Before(QPoint a, QPoint b) {
    return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
}

} // namespace

// TLineImages

int TLineImages::Add(const QPixmap& image) {
    m_images.append(image);
    Fire(OnChange);
    return Count() - 1;
}

void TLineImages::Clear() {
    m_images.clear();
    Fire(OnChange);
}

// Construction

TCustomEditor::TCustomEditor(QWidget* parent)
    : QAbstractScrollArea(parent), m_ownConfiguration(std::make_unique<TEditorConfiguration>()),
      m_painter(std::make_unique<TEditorPainter>(*this)),
      m_search(std::make_unique<TEditorSearch>(*this)),
      m_commands(std::make_unique<TEditorCommands>(*this)),
      m_completion(std::make_unique<TCompletion>(*this)),
      m_hints(std::make_unique<TEditorHints>(*this)) {
    m_ownConfiguration->AddEditor(this);
    resize(400, 300);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression, false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ToQColor(clWindow));
    setPalette(colors);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
            if (bar == horizontalScrollBar() && action == QAbstractSlider::SliderToMaximum)
                Guard([&] { SetLeftColumn(3 * VisibleColumns(), true); });
            if (focusPolicy() != Qt::NoFocus && isEnabled())
                setFocus(Qt::OtherFocusReason);
        });
    }

    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    m_caretBlink.setInterval(flash > 0 ? flash / 2 : 500);
    QObject::connect(&m_caretBlink, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        viewport()->update(CaretRect().adjusted(-1, -1, 1, 1));
    });
    m_hintTimer.setInterval(500);
    QObject::connect(&m_hintTimer, &QTimer::timeout, this, [this] {
        if (hasFocus())
            Guard([&] { CheckMouseHint(m_mousePos.x(), m_mousePos.y()); });
    });
    m_hintTimer.start();
}

TCustomEditor::~TCustomEditor() {
    m_hintTimer.stop();
    if (m_configuration)
        m_configuration->RemoveEditor(this);
    if (m_ownConfiguration)
        m_ownConfiguration->RemoveEditor(this);
    if (m_linesImages)
        QObject::disconnect(m_imagesConnection);
}

// The text

void TCustomEditor::SetLines(const QStringList& lines) {
    m_lines.Assign(lines);
}

void TCustomEditor::SetText(const QString& text) {
    m_lines.SetText(text);
}

QString TCustomEditor::GetLineText(int line) const {
    return line >= 0 && line < m_lines.Count() ? m_lines[line] : QString();
}

void TCustomEditor::SetLineText(int line, const QString& text) {
    if (line >= 0 && line < m_lines.Count())
        m_lines.Put(line, text);
}

int TCustomEditor::GetLineData(int line) const {
    return line >= 0 && line < m_lines.Count() ? m_lines.GetLineProps(line).Data : 0;
}

void TCustomEditor::SetLineData(int line, int data) {
    if (line < 0 || line >= m_lines.Count())
        return;
    m_lines.GetLineProps(line).Data = data;
    if (m_changeCount == 0)
        InvalidateLine(line);
}

// Settings

TEditorConfiguration& TCustomEditor::GetActiveConfiguration() const {
    return m_configuration ? *m_configuration : *m_ownConfiguration;
}

void TCustomEditor::SetConfiguration(TEditorConfiguration* configuration) {
    if (configuration == m_configuration && (configuration || m_ownConfiguration))
        return;
    if (configuration) {
        // Detach before the private settings go, so that nothing refers to them.
        GetActiveConfiguration().RemoveEditor(this);
        m_ownConfiguration.reset();
        m_configuration = configuration;
        configuration->AddEditor(this);
    } else {
        auto own = std::make_unique<TEditorConfiguration>();
        if (m_configuration) {
            m_configuration->AssignTo(*own);
            m_configuration->RemoveEditor(this);
        }
        m_configuration = nullptr;
        m_ownConfiguration = std::move(own);
        m_ownConfiguration->AddEditor(this);
    }
    ConfigurationChanged();
}

void TCustomEditor::ConfigurationDestroyed(TEditorConfiguration* configuration) {
    if (configuration == m_configuration)
        SetConfiguration(nullptr);
}

void TCustomEditor::ConfigurationChanged() {
    m_charWidth = 0;
    if (!HasOption(eoFolding) && m_regions.Count() > 0)
        m_regions.Clear();
    if (!HasOption(eoAutoFolding))
        m_regions.DeleteKinds(KindBit(fkAuto));
    UpdateView();
    m_lines.UpdateLexStates(0, true);
    m_lines.UpdateHiddenLines();
    // An option may have brought the markers back.
    BuildAutoRegions();
}

void TCustomEditor::SetOptions(TCustomEditorOptions options) {
    GetActiveConfiguration().SetOptions(options);
}

void TCustomEditor::SetCaretStyle(TCustomEditorCaretStyle style) {
    GetActiveConfiguration().SetCaretStyle(style);
}

void TCustomEditor::SetHighlightBrackets(TBracketKinds kinds) {
    GetActiveConfiguration().SetHighlightBrackets(kinds);
}

void TCustomEditor::SetCodeTemplates(const QStringList& lines) {
    GetActiveConfiguration().SetCodeTemplates(lines);
}

void TCustomEditor::GetColorScheme(TEditorStyle& style) const {
    GetActiveConfiguration().GetColorScheme(style);
}

void TCustomEditor::SetColorScheme(const TEditorStyle& style) {
    TUlxEditor::ApplyColorScheme(GetActiveConfiguration(), style);
}

void TUlxEditor::ApplyColorScheme(TEditorConfiguration& configuration, const TEditorStyle& style) {
    configuration.ApplyColorScheme(style);
}

void TCustomEditor::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    viewport()->update();
}

void TCustomEditor::SetLinesImages(TLineImages* images) {
    if (m_linesImages)
        m_linesImages->OnChange = nullptr;
    m_linesImages = images;
    if (images)
        images->OnChange = [this] { viewport()->update(); };
    viewport()->update();
}

// Geometry

void TCustomEditor::UpdateMetrics() {
    if (m_charWidth != 0)
        return;
    const QFontMetrics metrics(GetActiveConfiguration().Font());
    m_charWidth = std::max(1, metrics.horizontalAdvance(u'X'));
    m_lineHeight = metrics.height() + 1;
    m_textOffsetY = 1;
}

int TCustomEditor::CharWidth() {
    UpdateMetrics();
    return m_charWidth;
}

int TCustomEditor::LineHeight() {
    UpdateMetrics();
    return m_lineHeight;
}

int TCustomEditor::VisibleColumns() {
    UpdateMetrics();
    return (viewport()->width() - GutterWidth()) / std::max(m_charWidth, 7) - 1;
}

int TCustomEditor::VisibleLines() {
    UpdateMetrics();
    return viewport()->height() / m_lineHeight;
}

int TCustomEditor::ColumnAtX(int x) {
    UpdateMetrics();
    return (x - GutterWidth() + m_leftCol * m_charWidth) / std::max(m_charWidth, 1);
}

int TCustomEditor::LineAtY(int y) {
    UpdateMetrics();
    if (!HasOption(eoFolding))
        return (y + m_topLine * m_lineHeight) / m_lineHeight;
    int line = std::max(0, m_topLine);
    int reached = line;
    for (; y > 0 && line < m_lines.Count(); ++line) {
        if (IsLineHidden(line))
            continue;
        reached = line;
        y -= m_lineHeight;
    }
    return std::clamp(reached, 0, std::max(0, LastVisibleLine()));
}

bool TCustomEditor::IsLineHidden(int line) const {
    return m_folding.IsLineHidden(line);
}

int TCustomEditor::LastVisibleLine() const {
    return m_folding.LastVisibleLine();
}

int TCustomEditor::NextVisibleLine(int line) const {
    return m_folding.NextVisibleLine(line);
}

int TCustomEditor::PrevVisibleLine(int line) const {
    return m_folding.PrevVisibleLine(line);
}

int TCustomEditor::LineToRow(int line) const {
    return m_folding.LineToRow(line);
}

int TCustomEditor::RowToLine(int row) const {
    return m_folding.RowToLine(row);
}

QRect TCustomEditor::GetLineRect(int line) {
    UpdateMetrics();
    const int top = (LineToRow(line) - LineToRow(m_topLine)) * m_lineHeight;
    return QRect(GutterWidth(), top, viewport()->width() - GutterWidth(), m_lineHeight);
}

void TCustomEditor::InvalidateLine(int line) {
    QRect row = GetLineRect(line);
    row.setLeft(0);
    viewport()->update(row);
}

void TCustomEditor::InvalidateLines(int first, int last) {
    if (first > last)
        std::swap(first, last);
    QRect rows = GetLineRect(first).united(GetLineRect(last));
    rows.setLeft(0);
    viewport()->update(rows);
}

QPoint TCustomEditor::GetCaretClientPos() {
    UpdateMetrics();
    return {GutterWidth() + (m_caret.x() - m_leftCol + 1) * m_charWidth,
            (LineToRow(m_caret.y()) - LineToRow(m_topLine) + 1) * m_lineHeight};
}

QRect TCustomEditor::CaretRect() {
    UpdateMetrics();
    int x = GutterWidth() + (m_caret.x() - m_leftCol) * m_charWidth;
    if (x < GutterWidth())
        x -= GutterWidth();
    const int y = (LineToRow(m_caret.y()) - LineToRow(m_topLine) + 1) * m_lineHeight - 1;
    switch (CaretStyle()) {
    case csCursor:
        return QRect(x, y - (m_lineHeight - 2) + 1, 2, m_lineHeight - 2);
    case csBar:
        return QRect(x + 1, y - (m_lineHeight - 2) + 1, m_charWidth, m_lineHeight - 2);
    case csCaret:
    default:
        return QRect(x + 1, y - 1, m_charWidth, 2);
    }
}

// Scrolling

int TCustomEditor::PageLines(int from, int direction) {
    const int rows = std::max(1, VisibleLines());
    int line = from;
    int last = from;
    for (int seen = 0; line >= 0 && line < m_lines.Count() && seen < rows; line += direction) {
        if (IsLineHidden(line))
            continue;
        ++seen;
        last = line;
    }
    return std::abs(last - from) + 1;
}

void TCustomEditor::UpdateScrollBars() {
    if (m_updatingScrollBars)
        return;
    m_updatingScrollBars = true;
    const int columns = std::max(1, VisibleColumns());
    const int hMax = std::max(m_lines.MaxLineLength() - 1, columns + m_leftCol - 1);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, hMax - columns + 1));
    h->setPageStep(columns);
    h->setValue(m_leftCol);
    h->setEnabled(h->maximum() > 0);

    const int rows = std::max(1, VisibleLines());
    m_topLine = std::clamp(m_topLine, 0, std::max(0, m_lines.Count() - rows));
    const int lastRow = std::max(0, LineToRow(LastVisibleLine()));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, lastRow - rows + 1));
    v->setPageStep(rows);
    v->setValue(std::max(0, LineToRow(m_topLine)));
    v->setEnabled(v->maximum() > 0);
    m_updatingScrollBars = false;
}

void TCustomEditor::scrollContentsBy(int, int) {
    if (m_updatingScrollBars)
        return;
    Guard([&] {
        SetLeftColumn(horizontalScrollBar()->value(), true);
        SetTopLine(RowToLine(verticalScrollBar()->value()), true);
    });
}

void TCustomEditor::SetLeftColumn(int column, bool update) {
    column = std::max(0, column);
    if (column != m_leftCol) {
        m_leftCol = column;
        UpdateScrollBars();
    }
    if (update) {
        UpdateCaretPos();
        viewport()->update();
    }
}

void TCustomEditor::SetTopLine(int line, bool update) {
    while (line > 0 && IsLineHidden(line))
        --line;
    const int rows = std::max(1, VisibleLines());
    int maxTop = std::max(0, m_lines.Count() - rows);
    if (HasOption(eoFolding)) {
        maxTop = std::max(0, LastVisibleLine());
        for (int k = rows - 1; k > 0 && maxTop > 0; --k)
            maxTop = PrevVisibleLine(maxTop);
    }
    line = std::clamp(line, 0, maxTop);
    if (line != m_topLine) {
        m_topLine = line;
        UpdateScrollBars();
    }
    if (update) {
        UpdateCaretPos();
        viewport()->update();
    }
}

void TCustomEditor::ScrollLines(int delta) {
    int target = std::clamp(m_topLine + delta, 0, std::max(0, LastVisibleLine()));
    if (HasOption(eoFolding))
        while (target > 0 && target < LastVisibleLine() && IsLineHidden(target))
            target += delta <= 0 ? -1 : 1;
    SetTopLine(target, true);
}

void TCustomEditor::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (DropDownShown()) {
        m_completion->Wheel(*event);
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    Guard([&] {
        if (event->modifiers() & Qt::ControlModifier) {
            QFont font = GetActiveConfiguration().Font();
            font.setPointSize(std::max(6, font.pointSize() + (steps > 0 ? 1 : -1)));
            GetActiveConfiguration().SetFont(font);
            return;
        }
        // A wheel step scrolls two lines.
        ScrollLines(-2 * steps);
    });
}

void TCustomEditor::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// Updates

void TCustomEditor::BeginUpdate() {
    ++m_changeCount;
    m_lines.BeginUpdate();
}

void TCustomEditor::EndUpdate() {
    --m_changeCount;
    m_lines.EndUpdate();
}

void TCustomEditor::DoChange() {
    if (m_changeCount != 0)
        return;
    m_modified = true;
    ++m_changeCount;
    std::exception_ptr failure;
    try {
        Fire(OnChange);
    } catch (...) {
        failure = std::current_exception();
    }
    --m_changeCount;
    m_brackets.Forget();
    MatchBrackets(m_caret.x(), m_caret.y());
    UpdateView();
    if (failure)
        std::rethrow_exception(failure);
}

void TCustomEditor::UpdateView() {
    UpdateScrollBars();
    if (m_lines.TakeMarkersChanged() || m_folding.AutoRegionsPending())
        BuildAutoRegions();
    m_chordPending = false;
    if (hasFocus()) {
        UpdateMetrics();
        UpdateCaretPos();
        ShowCaret(true);
    }
    RefreshView();
}

void TCustomEditor::RefreshView() {
    viewport()->update(m_painter->ChangedArea());
}

void TCustomEditor::UpdateCaretPos() {
    if (m_changeCount != 0)
        return;
    if (hasFocus()) {
        m_caretShown = true;
        if (QGuiApplication::focusObject() == this)
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
    Fire(OnChangePosition);
}

void TCustomEditor::ShowCaret(bool visible) {
    m_caretShown = visible;
    if (visible && hasFocus())
        m_caretBlink.start();
    else
        m_caretBlink.stop();
}

void TCustomEditor::RegionsChanged() {
    if (m_changeCount > 0) {
        m_lines.InvalidateHidden(0);
        return;
    }
    m_lines.UpdateHiddenLines();
    m_lines.Flush();
    // The first row may have gone into a collapsed region.
    SetTopLine(m_topLine, false);
    UpdateCaretPos();
    UpdateScrollBars();
    viewport()->update();
}

qint64 TCustomEditor::SaveState() const {
    return static_cast<qint64>(m_caret.y()) << 32 | static_cast<quint32>(m_caret.x());
}

void TCustomEditor::RestoreState(qint64 state) {
    MoveCaret(static_cast<int>(state & 0xFFFFFFFF), static_cast<int>(state >> 32), false);
}

// Caret and selection

bool TCustomEditor::MoveCaret(int column, int line, bool select) {
    column = std::max(0, column);
    line = std::clamp(line, 0, std::max(0, m_lines.Count() - 1));
    const int oldLeft = m_leftCol;
    const int oldTop = m_topLine;
    const int columns = VisibleColumns();
    if (column < m_leftCol)
        m_leftCol = column;
    else if (column > m_leftCol + columns)
        m_leftCol = column - columns;
    if (line < m_topLine) {
        m_topLine = line;
    } else if (line > m_topLine + PageLines(m_topLine, 1) - 1) {
        if (HasOption(eoFolding)) {
            int top = line;
            for (int k = VisibleLines() - 1; k > 0 && top > 0; --k)
                top = PrevVisibleLine(top);
            while (top < line && IsLineHidden(top))
                ++top;
            m_topLine = top;
        } else {
            m_topLine = line - VisibleLines() + 1;
        }
    }
    m_topLine = std::max(0, m_topLine);

    const bool oldAvail = m_selAvail;
    const QPoint oldStart = m_selStart;
    const QPoint oldEnd = m_selEnd;
    const QPoint target(column + 1, line);
    if (select) {
        if (!m_selAvail)
            m_selAnchor = QPoint(m_caret.x() + 1, m_caret.y());
        const QPoint anchor = m_selAnchor;
        m_selStart = Before(target, anchor) ? target : anchor;
        m_selEnd = Before(target, anchor) ? anchor : target;
        m_selAvail = m_selAvail || target != anchor;
    } else {
        m_selAvail = false;
    }
    SetCaretXY(column, line);
    RefreshView();
    UpdateScrollBars();
    UpdateCaretPos();
    return m_leftCol != oldLeft || m_topLine != oldTop || m_selAvail != oldAvail ||
           (m_selAvail && (m_selStart != oldStart || m_selEnd != oldEnd));
}

void TCustomEditor::SetCaretXY(int column, int line) {
    column = std::max(0, column);
    line = std::clamp(line, 0, std::max(0, m_lines.Count() - 1));
    if (QPoint(column, line) == m_caret)
        return;
    if (line != m_caret.y())
        HideHint();
    m_caret = QPoint(column, line);
    UpdateCaretPos();
    MatchBrackets(column, line);
    if (HasOption(eoFolding))
        m_regions.ExpandAt(line);
    RefreshView();
}

void TCustomEditor::SelectAll() {
    // A text without lines has nothing to select.
    if (m_lines.IsEmpty())
        return;
    const int last = m_lines.Count() - 1;
    m_selStart = QPoint(1, 0);
    m_selEnd = QPoint(static_cast<int>(m_lines[last].size()) + 1, last);
    m_selAvail = true;
    viewport()->update();
}

void TCustomEditor::SelectBlock(QPoint from, QPoint to) {
    const bool had = m_selAvail;
    SetCaretXY(from.x(), from.y());
    m_selAvail = false;
    MoveCaret(to.x(), to.y(), true);
    if (had)
        viewport()->update();
}

void TCustomEditor::SelectRange(int startOffset, int endOffset) {
    const auto position = [this](int offset) {
        if (offset <= 0 || m_lines.IsEmpty())
            return QPoint(0, 0);
        int total = 0;
        for (int line = 0; line < m_lines.Count(); ++line) {
            const int length = static_cast<int>(m_lines[line].size()) + 2;
            if (total + length >= offset)
                return QPoint(offset - total, line);
            total += length;
        }
        const int last = m_lines.Count() - 1;
        return QPoint(static_cast<int>(m_lines[last].size()), last);
    };
    const bool had = m_selAvail;
    const QPoint start = position(startOffset);
    m_selAvail = false;
    SetCaretXY(start.x(), start.y());
    const QPoint end = position(endOffset);
    MoveCaret(end.x(), end.y(), true);
    if (had)
        viewport()->update();
}

void TCustomEditor::ClearSelection() {
    m_selAvail = false;
    DoChange();
}

QString TCustomEditor::GetSelText() const {
    if (!m_selAvail || m_lines.IsEmpty())
        return {};
    const int first = std::clamp(m_selStart.y(), 0, m_lines.Count() - 1);
    const int last = std::clamp(m_selEnd.y(), 0, m_lines.Count() - 1);
    const QString& head = m_lines[first];
    if (first == last)
        return head.mid(m_selStart.x() - 1, m_selEnd.x() - m_selStart.x());
    QString text = head.mid(m_selStart.x() - 1);
    text += LineBreak;
    for (int line = first + 1; line < last; ++line) {
        text += m_lines[line];
        text += LineBreak;
    }
    text += m_lines[last].left(m_selEnd.x() - 1);
    return text;
}

void TCustomEditor::SelectWordAtCaret() {
    const QString text = GetLineText(m_caret.y());
    const auto [start, end] = WordRunAt(text, m_caret.x() - 1, GetIdentChars());
    if (start < 0)
        return;
    SelectBlock(QPoint(start, m_caret.y()), QPoint(end, m_caret.y()));
}

// Editing

void TCustomEditor::DeleteSelection(bool repaint) {
    m_commands->DeleteSelection(repaint);
}

void TCustomEditor::InsertText(const QString& text, bool select) {
    m_commands->InsertText(text, select);
}

bool TCustomEditor::Undo() {
    return m_commands->Undo();
}

void TCustomEditor::IndentBlock(int count) {
    m_commands->IndentBlock(count);
}

void TCustomEditor::NewLine() {
    m_commands->NewLine();
}

void TCustomEditor::DeleteBackward() {
    m_commands->DeleteBackward();
}

void TCustomEditor::DeleteForward() {
    m_commands->DeleteForward();
}

void TCustomEditor::DeleteCaretLine() {
    m_commands->DeleteCaretLine();
}

void TCustomEditor::CopyToClipboard() {
    m_commands->CopyToClipboard();
}

void TCustomEditor::CutToClipboard() {
    m_commands->CutToClipboard();
}

void TCustomEditor::PasteFromClipboard() {
    m_commands->PasteFromClipboard();
}

// Marks

void TCustomEditor::ToggleBreakPoint(int line) {
    if (HasOption(eoNoBreakpoints) || line < 0 || line >= m_lines.Count())
        return;
    const int data = GetLineData(line);
    if (data & lmBreakPoint)
        SetLineData(line, data & ~lmBreakPoint);
    else if (data & lmBreakPointAllowed)
        SetLineData(line, data | lmBreakPoint);
    Fire(OnToggleBreakPoint, *this, line);
}

int TCustomEditor::GetLineBookmark(int line) const {
    return (GetLineData(line) >> 16) & 0xFFFF;
}

void TCustomEditor::SetBookmark(int line, int number) {
    int holder = -1;
    for (int i = 0; i < m_lines.Count() && holder < 0; ++i)
        if (GetLineBookmark(i) == number)
            holder = i;
    if (holder >= 0) {
        SetLineData(holder, GetLineData(holder) & 0xFFFF);
        InvalidateLine(holder);
    }
    if (holder != line && line >= 0 && line < m_lines.Count()) {
        SetLineData(line, (GetLineData(line) & 0xFFFF) | (number << 16));
        InvalidateLine(line);
    }
}

void TCustomEditor::Bookmark(int number, bool setIt) {
    if (setIt) {
        SetBookmark(m_caret.y(), number);
        return;
    }
    for (int line = 0; line < m_lines.Count(); ++line)
        if (GetLineBookmark(line) == number) {
            GotoLine(line);
            return;
        }
}

void TCustomEditor::GotoLine(int line) {
    if (HasOption(eoFolding))
        m_regions.ExpandAt(line);
    const int rows = VisibleLines();
    const int row = LineToRow(std::clamp(line, 0, std::max(0, m_lines.Count() - 1)));
    const int topRow = LineToRow(m_topLine);
    if (row < topRow)
        SetTopLine(RowToLine(std::max(0, row - rows / 2)), false);
    else if (row >= topRow + rows)
        SetTopLine(RowToLine(std::max(0, row + rows / 2 - rows)), false);
    SetCaretXY(m_caret.x(), line);
    viewport()->update();
}

void TCustomEditor::SetExecLine(int line) {
    if (m_execLine >= 0)
        InvalidateLine(m_execLine);
    m_execLine = line;
    if (line >= 0) {
        GotoLine(line);
        InvalidateLine(line);
    }
}

// Folding

TFoldingRegion* TCustomEditor::FindFoldingRegion(int line, TFoldingKinds kinds,
                                                 quint8 options) const {
    return m_folding.FindFoldingRegion(line, kinds, options);
}

TFoldingRegion* TCustomEditor::FindRegionAt(int line, TFoldingKinds kinds, quint8 options) const {
    return m_folding.FindRegionAt(line, kinds, options);
}

void TCustomEditor::CollapseRegionAt(int line, bool collapse, bool innermost) {
    m_folding.CollapseRegionAt(line, collapse, innermost);
}

void TCustomEditor::ToggleFoldAt(int line) {
    m_folding.ToggleFoldAt(line);
}

void TCustomEditor::AddEditedRegion(int line, int count) {
    m_folding.AddEditedRegion(line, count, GetActiveConfiguration().EditLineFolderColor());
}

void TCustomEditor::BuildAutoRegions() {
    if (m_folding.BuildAutoRegions())
        viewport()->update();
}

// The lexer

bool TCustomEditor::IsCodePosition(QPoint position) {
    if (position.y() < 0 || position.y() >= m_lines.Count())
        return true;
    TLexState state = m_lines.StartState(position.y());
    const bool lineComment = ScanPrefix(m_lines[position.y()], position.x(), state, Syntax());
    return state.IsCode() && !lineComment;
}

bool TCustomEditor::MatchBrackets(int column, int line) {
    // Inside an update the text may change again; the change notification at its end matches.
    if (m_changeCount > 0)
        return false;
    bool moved = false;
    const bool onBracket = m_brackets.Match(m_lines, column, line, Syntax(), moved);
    if (moved)
        viewport()->update();
    return onBracket;
}

// Focus and painting

bool TCustomEditor::event(QEvent* event) {
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
        // The editor's own font sets name, size and style of the settings; their colour stays.
        m_charWidth = 0;
        GetActiveConfiguration().SetFont(font());
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's own keys go before the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if (WantsKey(*key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool TCustomEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ContextMenu)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void TCustomEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    m_painter->Paint(painter, event->region());
}

void TCustomEditor::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    UpdateMetrics();
    ShowCaret(true);
    UpdateCaretPos();
    viewport()->update();
    Guard([&] { Fire(OnEnter); });
}

void TCustomEditor::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    ShowCaret(false);
    if (event->reason() != Qt::PopupFocusReason || !DropDownShown())
        CloseDropDownList(false);
    HideHint();
    viewport()->update();
    Guard([&] { Fire(OnExit); });
}

} // namespace tessara::scriptedit
