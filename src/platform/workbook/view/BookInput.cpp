#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/workbook/view/BookView.h"
#include "platform/workbook/view/SheetClipboard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace tessara::workbook {

namespace {

/// How near to a header's edge the mouse resizes the line, in pixels.
constexpr int EdgeGrip = 3;

int PlainKey(const QKeyEvent& event) {
    const int latin = event.modifiers() & Qt::ControlModifier ? LatinKeyOf(event.key()) : 0;
    return latin ? latin : event.key();
}

TCellRange Spanning(TCellPos a, TCellPos b) {
    return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row),
            std::max(a.col, b.col)};
}

/// Starts a range of `selection` on a click without Shift: with Ctrl it is added, otherwise it
/// replaces the selection. Answers its top left cell, which becomes the active cell and the anchor.
TCellPos StartRange(TSelection& selection, const TCellRange& range,
                    Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ControlModifier)
        selection.ranges.push_back(range);
    else
        selection.ranges = {range};
    selection.active = range.TopLeft();
    return selection.active;
}

} // namespace

// The selection

void TBookView::SelectCell(TCellPos pos, Qt::KeyboardModifiers modifiers) {
    TSelection selection = m_book.Selection();
    if (modifiers & Qt::ShiftModifier) {
        selection.ranges.back() = m_book.CoverMerges(Spanning(m_anchor, pos));
    } else {
        m_anchor = StartRange(selection, m_book.CoverMerges(TCellRange::Cell(pos)), modifiers);
    }
    m_book.Select(std::move(selection));
}

void TBookView::ExtendTo(TCellPos pos) {
    TSelection selection = m_book.Selection();
    const TCellRange range = m_book.CoverMerges(Spanning(m_anchor, pos));
    if (selection.ranges.back() == range)
        return;
    selection.ranges.back() = range;
    m_book.Select(std::move(selection));
}

void TBookView::SelectLines(bool cols, int line, Qt::KeyboardModifiers modifiers) {
    TSelection selection = m_book.Selection();
    const int anchor = cols ? m_anchor.col : m_anchor.row;
    const int first = modifiers & Qt::ShiftModifier ? std::min(anchor, line) : line;
    const int last = modifiers & Qt::ShiftModifier ? std::max(anchor, line) : line;
    const TCellRange range = cols ? TCellRange::Cols(first, last) : TCellRange::Rows(first, last);
    if (modifiers & Qt::ShiftModifier)
        selection.ranges.back() = range;
    else
        m_anchor = StartRange(selection, range, modifiers);
    m_book.Select(std::move(selection));
}

void TBookView::MoveActive(int rows, int cols, bool extend) {
    const TSelection& selection = m_book.Selection();
    if (extend) {
        // The far corner moves; the anchor stays.
        const TCellRange& range = selection.ranges.back();
        TCellPos corner{m_anchor.row == range.top ? range.bottom : range.top,
                        m_anchor.col == range.left ? range.right : range.left};
        corner.row = std::clamp(corner.row + rows, 1, MaxRows);
        corner.col = std::clamp(corner.col + cols, 1, MaxCols);
        ExtendTo(corner);
        ShowCell(corner);
        return;
    }
    const TCellRange here =
        m_book.Sheet().Merges().At(selection.active).value_or(TCellRange::Cell(selection.active));
    TCellPos next = selection.active;
    if (rows != 0)
        next.row = rows > 0 ? here.bottom + rows : here.top + rows;
    if (cols != 0)
        next.col = cols > 0 ? here.right + cols : here.left + cols;
    const auto skipHidden = [](int index, int step, const TLineGeometry& lines) {
        while (step != 0 && index >= 1 && index <= lines.Count() && lines.Size(index) == 0)
            index += step > 0 ? 1 : -1;
        return index;
    };
    next.row = std::clamp(skipHidden(next.row, rows, m_rows), 1, MaxRows);
    next.col = std::clamp(skipHidden(next.col, cols, m_cols), 1, MaxCols);
    SelectCell(next, {});
    ShowCell(next);
}

void TBookView::MoveWithin(int rows, int cols) {
    // Enter and Tab move inside a selection of several cells, else like the arrows.
    const TSelection& selection = m_book.Selection();
    const TCellRange& range = selection.ranges.back();
    if (range.IsCell() || selection.ranges.size() > 1 || range.IsWholeCols() ||
        range.IsWholeRows()) {
        MoveActive(rows, cols, false);
        return;
    }
    TCellPos next = selection.active;
    next.row += rows;
    next.col += cols;
    if (next.col > range.right)
        next = {next.row + 1, range.left};
    if (next.col < range.left)
        next = {next.row - 1, range.right};
    if (next.row > range.bottom)
        next = {range.top, next.col};
    if (next.row < range.top)
        next = {range.bottom, next.col};
    TSelection moved = selection;
    moved.active = next;
    m_book.Select(std::move(moved));
    ShowCell(next);
}

void TBookView::ClearSelection() {
    m_book.Change(ContentsChanged, [&] {
        for (const TCellRange& range : m_book.Selection().ranges)
            m_book.Sheet().Clear(range, ClearMode::Contents);
    });
}

// The mouse

std::optional<int> TBookView::EdgeAt(bool cols, int position) const {
    const TLineGeometry& lines = cols ? m_cols : m_rows;
    const int content = cols ? ContentX(position) : ContentY(position);
    int line = lines.LineAt(content);
    // The edge near the mouse is the end of this line or of the one before.
    const int end = lines.Start(line) + lines.Size(line);
    if (std::abs(content - end) <= EdgeGrip)
        return line;
    if (std::abs(content - lines.Start(line)) <= EdgeGrip && line > 1) {
        // The last line before that shows, so that a hidden one is not grabbed.
        int before = line - 1;
        while (before > 1 && lines.Size(before) == 0)
            --before;
        return before;
    }
    return std::nullopt;
}

void TBookView::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() != Qt::LeftButton)
            return;
        setFocus();
        if (m_editor && !CommitEdit())
            return;
        const QPoint at = event->position().toPoint();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (at.y() < m_headerHeight && at.x() < m_headerWidth) {
            m_book.Select({{TCellRange::All()}, {1, 1}});
            return;
        }
        const bool onColHeader = at.y() < m_headerHeight;
        if (onColHeader || at.x() < m_headerWidth) {
            PressHeader(onColHeader, onColHeader ? at.x() : at.y(), modifiers);
            return;
        }
        if (const auto cell = CellAt(at)) {
            m_drag = Drag::Cells;
            SelectCell(*cell, modifiers);
        }
    });
}

void TBookView::PressHeader(bool cols, int position, Qt::KeyboardModifiers modifiers) {
    const TLineGeometry& lines = cols ? m_cols : m_rows;
    if (const auto edge = EdgeAt(cols, position)) {
        m_drag = cols ? Drag::ColSize : Drag::RowSize;
        m_sizing = *edge;
        m_sizeStart = lines.Start(*edge) + (cols ? m_headerWidth - horizontalScrollBar()->value()
                                                 : m_headerHeight - verticalScrollBar()->value());
        m_sizeNow = position;
        return;
    }
    m_drag = cols ? Drag::Cols : Drag::Rows;
    SelectLines(cols, lines.LineAt(cols ? ContentX(position) : ContentY(position)), modifiers);
}

void TBookView::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] {
        const QPoint at = event->position().toPoint();
        switch (m_drag) {
        case Drag::None:
            if (at.y() < m_headerHeight && at.x() >= m_headerWidth && EdgeAt(true, at.x()))
                viewport()->setCursor(Qt::SplitHCursor);
            else if (at.x() < m_headerWidth && at.y() >= m_headerHeight && EdgeAt(false, at.y()))
                viewport()->setCursor(Qt::SplitVCursor);
            else
                viewport()->unsetCursor();
            return;
        case Drag::Cells:
            ExtendTo({m_rows.LineAt(ContentY(std::max(at.y(), m_headerHeight))),
                      m_cols.LineAt(ContentX(std::max(at.x(), m_headerWidth)))});
            return;
        case Drag::Cols:
            SelectLines(true, m_cols.LineAt(ContentX(at.x())), Qt::ShiftModifier);
            return;
        case Drag::Rows:
            SelectLines(false, m_rows.LineAt(ContentY(at.y())), Qt::ShiftModifier);
            return;
        case Drag::ColSize:
            m_sizeNow = std::max(at.x(), m_sizeStart);
            viewport()->update();
            return;
        case Drag::RowSize:
            m_sizeNow = std::max(at.y(), m_sizeStart);
            viewport()->update();
            return;
        }
    });
}

void TBookView::mouseReleaseEvent(QMouseEvent*) {
    const Drag drag = std::exchange(m_drag, Drag::None);
    Guard([&] {
        const int pixels = m_sizeNow - m_sizeStart;
        if (drag == Drag::ColSize) {
            if (pixels <= 0)
                m_book.SetColHidden(m_sizing, true);
            else
                m_book.SetColWidth(m_sizing, pixels * 15);
        } else if (drag == Drag::RowSize) {
            m_book.SetRowHeight(m_sizing, pixels * 15);
        }
        viewport()->update();
    });
}

void TBookView::mouseDoubleClickEvent(QMouseEvent* event) {
    Guard([&] {
        if (CellAt(event->position().toPoint()))
            StartEdit();
    });
}

// Keys

void TBookView::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        const int key = PlainKey(*event);
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const int page = std::max(1, (viewport()->height() - m_headerHeight) / 20);
        if (ctrl) {
            switch (key) {
            case Qt::Key_C:
                return CopyToClipboard(m_book, false);
            case Qt::Key_X:
                return CopyToClipboard(m_book, true);
            case Qt::Key_V:
                return PasteFromClipboard(m_book);
            case Qt::Key_A:
                return m_book.Select({{TCellRange::All()}, {1, 1}});
            case Qt::Key_Home:
                SelectCell({1, 1}, {});
                return ShowCell({1, 1});
            case Qt::Key_End: {
                const TCellPos last{std::max(1, m_book.LastUsedRow()),
                                    std::max(1, m_book.LastUsedCol())};
                SelectCell(last, shift ? Qt::ShiftModifier : Qt::NoModifier);
                return ShowCell(last);
            }
            case Qt::Key_Up:
                return MoveActive(1 - m_book.ActiveRow(), 0, shift);
            case Qt::Key_Down:
                return MoveActive(std::max(m_book.LastUsedRow(), m_book.ActiveRow()) -
                                      m_book.ActiveRow(),
                                  0, shift);
            case Qt::Key_Left:
                return MoveActive(0, 1 - m_book.ActiveCol(), shift);
            case Qt::Key_Right:
                return MoveActive(
                    0, std::max(m_book.LastUsedCol(), m_book.ActiveCol()) - m_book.ActiveCol(),
                    shift);
            default:
                return event->ignore();
            }
        }
        switch (key) {
        case Qt::Key_Up:
            return MoveActive(-1, 0, shift);
        case Qt::Key_Down:
            return MoveActive(1, 0, shift);
        case Qt::Key_Left:
            return MoveActive(0, -1, shift);
        case Qt::Key_Right:
            return MoveActive(0, 1, shift);
        case Qt::Key_PageUp:
            return MoveActive(-page, 0, shift);
        case Qt::Key_PageDown:
            return MoveActive(page, 0, shift);
        case Qt::Key_Home:
            return MoveActive(0, 1 - m_book.ActiveCol(), shift);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return MoveWithin(shift ? -1 : 1, 0);
        case Qt::Key_Tab:
            return MoveWithin(0, 1);
        case Qt::Key_Backtab:
            return MoveWithin(0, -1);
        case Qt::Key_F2:
            return StartEdit();
        case Qt::Key_Delete:
            return ClearSelection();
        default:
            break;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.front().isPrint())
            StartEdit(text);
        else
            event->ignore();
    });
}

bool TBookView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
            Guard([&] { EditorKey(key); });
            return true;
        default:
            break;
        }
    }
    if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+C and the like belong to the editor while it is open.
        event->accept();
        return false;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// The cell editor

void TBookView::StartEdit(const QString& text) {
    if (m_editor)
        return;
    m_editCell = m_book.Selection().active;
    ShowCell(m_editCell);
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(u"CellEditor"_s);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    const TSheet& sheet = m_book.Sheet();
    const TCellFormat& format = sheet.Format(m_editCell);
    m_editor->setFont(ToQFont(format.font));
    if (text.isNull()) {
        const QString formula = m_book.Formula(m_editCell.row, m_editCell.col);
        m_editor->setText(formula.isEmpty() ? m_book.Text(m_editCell.row, m_editCell.col)
                                            : u'=' + formula);
    } else {
        m_editor->setText(text);
    }
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editor->end(false);
}

void TBookView::PlaceEditor() {
    if (!m_editor)
        return;
    const QRect cell = CellRect(m_editCell);
    const int width = std::max(cell.width(), 60);
    m_editor->setGeometry(cell.left(), cell.top(), width, std::max(cell.height(), 18));
}

bool TBookView::CommitEdit() {
    if (!m_editor)
        return true;
    const QString text = m_editor->text();
    const TCellPos pos = m_editCell;
    try {
        if (text.startsWith(u'=') && text.size() > 1)
            m_book.SetFormula(pos.row, pos.col, text.mid(1));
        else
            m_book.SetText(pos.row, pos.col, text);
    } catch (const Exception& error) {
        ShowError(error.Message());
        if (m_editor)
            m_editor->setFocus();
        return false;
    }
    CancelEdit();
    return true;
}

void TBookView::CancelEdit() {
    if (!m_editor)
        return;
    QLineEdit* editor = std::exchange(m_editor, nullptr);
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    setFocus();
    viewport()->update();
}

void TBookView::EditorKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape)
        return CancelEdit();
    if (!CommitEdit())
        return;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
        return MoveWithin(0, 1);
    case Qt::Key_Backtab:
        return MoveWithin(0, -1);
    case Qt::Key_Up:
        return MoveActive(-1, 0, false);
    case Qt::Key_Down:
        return MoveActive(1, 0, false);
    default:
        return MoveWithin(shift ? -1 : 1, 0);
    }
}

} // namespace tessara::workbook
