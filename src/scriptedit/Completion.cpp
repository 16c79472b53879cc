#include "scriptedit/Completion.h"

#include "scriptedit/CustomEditor.h"
#include "scriptedit/model/CodeAssist.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tessara::scriptedit {

namespace {

constexpr int MaxShownItems = 7;

/// Hands the drawing of every item to the list.
class TItemDelegate : public QStyledItemDelegate {
public:
    explicit TItemDelegate(TPopupEditList& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_list.DrawItem(*painter, index.row(), option.rect,
                        option.state.testFlag(QStyle::State_Selected));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {10, m_list.ItemHeight()};
    }

private:
    TPopupEditList& m_list;
};

} // namespace

TPopupEditList::TPopupEditList(TCustomEditor& editor) : QListWidget(&editor), m_editor(editor) {
    setObjectName(u"DropDownList"_s);
    // A window of the tool-tip kind is never activated, so the focus stays in the editor.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFont(editor.GetActiveConfiguration().Font());
    setItemDelegate(new TItemDelegate(*this));
    hide();
}

int TPopupEditList::ItemHeight() const {
    return QFontMetrics(font()).height() + 2;
}

void TPopupEditList::RefreshItems() {
    clear();
    for (const QString& item : m_items) {
        auto* row = new QListWidgetItem(item, this);
        if (CheckBoxes) {
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
        }
    }
}

void TPopupEditList::SetItemIndex(int index) {
    setCurrentRow(index);
    if (index >= 0)
        scrollToItem(item(index));
}

void TPopupEditList::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
    const QPalette& colors = palette();
    painter.fillRect(rect, selected ? colors.color(Active ? QPalette::Active : QPalette::Inactive,
                                                   QPalette::Highlight)
                                    : colors.color(QPalette::Base));
    painter.setPen(selected ? colors.color(QPalette::HighlightedText)
                            : colors.color(QPalette::Text));
    painter.setFont(font());
    const QString text = index >= 0 && index < m_items.Count() ? m_items[index] : QString();
    painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void TPopupEditList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && OnListMouseUp)
        Guard([&] { OnListMouseUp(*event); });
}

// TCompletion

void TCompletion::EnsureList() {
    if (m_list)
        return;
    m_list = m_editor.CreateDropDownList();
    m_list->OnListMouseUp = [this](QMouseEvent& event) { ListMouseUp(event); };
}

void TCompletion::Show(const QString& text) {
    if (m_shown)
        return;
    EnsureList();
    if (Fill(text)) {
        const int lineHeight = m_editor.LineHeight();
        QPoint at = m_editor.viewport()->mapToGlobal(m_editor.GetCaretClientPos());
        at += QPoint(-m_editor.CharWidth(), 3);
        const QScreen* screen = m_editor.screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
        if (at.y() + m_list->height() > area.bottom())
            at.ry() -= m_list->height() + lineHeight;
        m_list->move(at);
        m_list->Active = true;
        m_list->show();
        m_list->raise();
        m_shown = true;
        m_editor.setFocus();
    }
    Filter();
}

bool TCompletion::Fill(const QString& text) {
    EnsureList();
    TSafeStringList& items = m_list->Items();
    m_allItems.Clear();
    items.Clear();
    if (m_editor.OnDropDownList) {
        const TWaitCursor wait;
        items.BeginUpdate();
        try {
            m_editor.OnDropDownList(m_editor, items);
        } catch (...) {
            items.EndUpdate();
            throw;
        }
        items.EndUpdate();
        if (!items.Sorted())
            items.Sort();
    } else {
        items.SetText(text);
    }
    m_list->RefreshItems();
    const int shownLines = std::clamp(items.Count(), 1, MaxShownItems);
    const int frame = 2 * m_list->frameWidth();
    m_list->resize(m_list->width(), shownLines * m_list->ItemHeight() + frame);
    if (items.IsEmpty())
        return false;
    m_allItems = items;
    const QString word = m_editor.GetWordAtCaret();
    m_list->SetItemIndex(word.isEmpty() ? -1 : items.IndexOf(word));
    const QFontMetrics metrics(m_editor.GetActiveConfiguration().Font());
    int width = 0;
    for (const QString& item : items)
        width = std::max(width, metrics.horizontalAdvance(item));
    width += 8 + frame + m_list->verticalScrollBar()->sizeHint().width();
    if (m_list->CheckBoxes)
        width += m_list->ItemHeight();
    const QScreen* screen = m_editor.screen();
    const int right = screen ? screen->availableGeometry().right() : 4096;
    const int left = m_editor.viewport()->mapToGlobal(m_editor.GetCaretClientPos()).x();
    width = std::max(40, std::min(width, right - 30 - left));
    m_list->resize(width, m_list->height());
    return true;
}

QString TCompletion::Prefix() const {
    const QString text = m_editor.GetLineText(m_editor.CaretY());
    const int caret = m_editor.CaretX();
    const TCharSet& ident = m_editor.GetIdentChars();
    if (caret < 1 || caret > text.size() || !ident.Contains(text[caret - 1]))
        return {};
    const auto [start, end] = RunAround(text, caret - 1, ident);
    return text.mid(start, end - start);
}

void TCompletion::Filter() {
    if (!m_list)
        return;
    const QString prefix = Prefix();
    TSafeStringList& items = m_list->Items();
    items.Clear();
    const QString upper = prefix.toUpper();
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_allItems.Count(); ++i) {
            const QString key = ItemKey(m_allItems[i]).toUpper();
            const bool starts = key.startsWith(upper);
            if (pass == 0 ? starts : !starts && key.contains(upper))
                items.Add(m_allItems[i], m_allItems.Object(i));
        }
    if (items.IsEmpty())
        items = m_allItems;
    int selected = 0;
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].toUpper() == upper) {
            selected = i;
            break;
        }
    m_list->RefreshItems();
    const int shownLines = std::clamp(items.Count(), 1, MaxShownItems);
    m_list->resize(m_list->width(), shownLines * m_list->ItemHeight() + 2 * m_list->frameWidth());
    m_list->SetItemIndex(items.IsEmpty() ? -1 : selected);
    m_list->viewport()->update();
}

void TCompletion::Close(bool accept) {
    if (!m_shown || !m_list)
        return;
    m_shown = false;
    m_list->hide();
    if (accept) {
        const bool handled = m_editor.OnCloseUpList &&
                             m_editor.OnCloseUpList(m_editor, m_list->Items(), m_list->ItemIndex());
        if (!handled)
            InsertItem();
    }
    if (m_editor.isVisible())
        m_editor.setFocus();
}

void TCompletion::InsertItem() {
    if (!m_list)
        return;
    const bool outer = m_editor.ChangeCount() > 0;
    m_editor.InUpdate([&] {
        TEditStrings& lines = m_editor.Lines();
        if (lines.IsEmpty())
            lines.Add(QString());
        const int line = m_editor.CaretY();
        const int caret = m_editor.CaretX();
        QString text = lines[line];
        if (text.size() < caret)
            text += QString(caret - text.size(), u' ');
        const TCharSet& ident = m_editor.GetIdentChars();
        int start = caret;
        int end = caret;
        if (caret >= 1 && ident.Contains(text[caret - 1]))
            std::tie(start, end) = RunAround(text, caret - 1, ident);
        const int index = m_list->ItemIndex();
        const QString item =
            index >= 0 && index < m_list->Items().Count() ? m_list->Items()[index] : QString();
        text.replace(start, end - start, item);
        lines.Put(line, text);
        if (!outer)
            m_editor.MoveCaret(start + static_cast<int>(item.size()), line, false);
    });
}

void TCompletion::Key(QKeyEvent& event) {
    if (!m_list)
        return;
    const int count = m_list->count();
    const int page = MaxShownItems - 1;
    int row = m_list->currentRow();
    switch (event.key()) {
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(count - 1, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(0, row - page);
        break;
    case Qt::Key_PageDown:
        row = std::min(count - 1, row + page);
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count - 1;
        break;
    default:
        return;
    }
    m_list->SetItemIndex(row);
}

void TCompletion::Wheel(QWheelEvent& event) {
    if (m_list)
        QCoreApplication::sendEvent(m_list->viewport(), &event);
}

void TCompletion::ListMouseUp(QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    if (m_list->CheckBoxes) {
        const QListWidgetItem* row = m_list->itemAt(at);
        if (row && at.x() - m_list->visualItemRect(row).left() < m_list->ItemHeight())
            return;
    }
    Close(m_list->viewport()->rect().contains(at));
}

// The editor's side

TPopupEditList* TCustomEditor::CreateDropDownList() {
    return new TPopupEditList(*this);
}

void TCustomEditor::ShowDropDownList(const QString& text) {
    m_completion->Show(text);
}

bool TCustomEditor::FillDropDownList(const QString& text) {
    return m_completion->Fill(text);
}

void TCustomEditor::FilterDropDownList() {
    m_completion->Filter();
}

void TCustomEditor::CloseDropDownList(bool accept) {
    m_completion->Close(accept);
}

void TCustomEditor::InsertDropDownItem() {
    m_completion->InsertItem();
}

bool TCustomEditor::DropDownShown() const {
    return m_completion->Shown();
}

TPopupEditList* TCustomEditor::DropDownList() const {
    return m_completion->List();
}

bool InsertPromptName(TCustomEditor&, TSafeStringList& items, int index) {
    if (index < 0 || index >= items.Count())
        return false;
    const QString text = items[index];
    qsizetype cut = text.indexOf(u'(');
    if (cut < 0)
        cut = text.indexOf(u':');
    if (cut >= 0)
        items.SetLine(index, text.left(cut).trimmed());
    return false;
}

} // namespace tessara::scriptedit
