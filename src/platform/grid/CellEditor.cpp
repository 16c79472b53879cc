#include "platform/grid/CellEditor.h"

#include "platform/core/Text.h"
#include "platform/grid/PickListPopup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace tessara {
namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool MovesToAnotherCell(int key) {
    static constexpr std::array Keys{Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                     Qt::Key_PageDown, Qt::Key_Tab,  Qt::Key_Backtab};
    return std::ranges::find(Keys, key) != Keys.end();
}

Qt::KeyboardModifiers Modifiers(const QKeyEvent& event) {
    return event.modifiers() & ~Qt::KeypadModifier;
}

/// Qt lays out and shapes the box's whole line at every key, and once more to paint it. Past this
/// length the box leaves the shaping out, which Latin and Cyrillic text do without, and so takes
/// half the time for each key of a long text.
constexpr qsizetype LongEditText = 1000;

} // namespace

bool IsTypedCharacter(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

TCellEditor::TCellEditor(ICellHost& host, QWidget& view, QWidget& viewport)
    : m_host(host), m_view(view), m_viewport(viewport), m_box(new TMaskEdit(&viewport)),
      m_list(new TPickListPopup(&viewport)) {
    m_box->setFrame(false);
    m_box->setTextMargins(1, 0, 0, 0);
    m_box->hide();
    connect(m_box, &QLineEdit::textEdited, this, [this] {
        FitFont();
        const QScopedValueRollback busy(m_busy, true);
        Guard([this] { m_host.BeginChange(); });
    });
}

TCellEditor::~TCellEditor() = default;

bool TCellEditor::Open() {
    TEditItem* item = m_host.CurrentItem();
    if (m_open || !item || !item->AcceptsTyping() || !m_host.CanChange())
        return m_open;
    m_host.RevealCurrent();
    LoadBox(*item);
    m_item = item;
    m_open = true;
    Reposition();
    m_box->show();
    m_box->setFocus(Qt::OtherFocusReason);
    m_view.setFocusProxy(
        m_box); // A click on one of the cell's buttons leaves the focus in the box.
    m_box->selectAll();
    qApp->installEventFilter(this);
    return true;
}

void TCellEditor::LoadBox(const TEditItem& item) {
    const QString text = item.EditText();
    const int limit = item.MaxLength() > 0 ? item.MaxLength() : std::numeric_limits<int>::max() / 2;
    m_box->SetEditMask({});
    m_box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    m_box->SetEditMask(item.EditMask());
    m_box->SetText(text);
    m_font = m_host.CurrentLook().font;
    m_box->setFont(m_font);
    FitFont();
    m_startText = m_box->Text();
}

void TCellEditor::FitFont() {
    const bool longText = m_box->text().size() > LongEditText;
    const bool shaped = !(m_box->font().styleStrategy() & QFont::PreferNoShaping);
    if (longText != shaped)
        return;
    QFont font = m_font;
    if (longText)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    m_box->setFont(font);
}

void TCellEditor::Commit() {
    if (!m_open || m_busy)
        return;
    const QPointer item = m_item;
    const bool changed = item && m_box->Text() != m_startText;
    if (changed) {
        const QScopedValueRollback busy(m_busy, true);
        m_box->Validate();
        m_host.BeginChange();
        item->SetEditText(m_box->Text());
    }
    Close();
    if (changed && item)
        m_host.EndChange(*item, TCellPart::Text);
}

void TCellEditor::Cancel() {
    if (m_busy)
        return;
    m_list->hide();
    Close();
}

void TCellEditor::Close() {
    if (!std::exchange(m_open, false))
        return;
    qApp->removeEventFilter(this);
    m_view.setFocusProxy(nullptr);
    if (m_view.window()->focusWidget() == m_box)
        m_view.setFocus(Qt::OtherFocusReason);
    m_box->hide();
    m_viewport.update();
}

bool TCellEditor::TryCommit() {
    // The message box takes the focus, which must not count as leaving the cell once more.
    const QScopedValueRollback reporting(m_reporting, true);
    if (Guard([this] { Commit(); }))
        return true;
    if (m_open)
        m_box->setFocus(Qt::OtherFocusReason);
    return false;
}

void TCellEditor::Reposition() {
    if (!m_open)
        return;
    if (!m_item || m_item != m_host.CurrentItem())
        return Cancel();
    const TCellLayout layout(m_host.CurrentRect(), m_host.CurrentLook());
    m_box->setGeometry(layout.Rect(TCellPart::Text).adjusted(1, 1, -1, -1));
}

bool TCellEditor::Offers(TEditorButtonStyles style) const {
    const TEditItem* item = m_host.CurrentItem();
    return item && item->EditStyle().testAnyFlags(style);
}

void TCellEditor::Change(TCellPart part, const std::function<bool(TEditItem&)>& store) {
    const QPointer item = m_host.CurrentItem();
    if (!item || !m_host.CanChange())
        return;
    bool changed = false;
    {
        const QScopedValueRollback busy(m_busy, true);
        m_host.BeginChange();
        changed = store(*item);
    }
    m_viewport.update();
    if (changed && item)
        m_host.EndChange(*item, part);
}

bool TCellEditor::Activate() {
    if (Open())
        return true;
    if (Offers(ebsPickList | ebsCheckList))
        DropDown();
    else if (Offers(ebsEllipsis))
        PressEllipsis();
    return Offers(ebsPickList | ebsCheckList | ebsEllipsis);
}

void TCellEditor::SwitchCheck() {
    Commit();
    if (!Offers(ebsCheck))
        return;
    Change(TCellPart::Check, [](TEditItem& item) {
        item.ApplyCheckState(item.NextCheckState());
        return true;
    });
}

void TCellEditor::Step(int step) {
    Commit();
    if (!Offers(ebsUpDown))
        return;
    Change(TCellPart::Text, [step](TEditItem& item) {
        item.StepValue(step);
        return true;
    });
}

void TCellEditor::PressEllipsis() {
    Commit();
    if (!Offers(ebsEllipsis) || !m_host.CanPressButton())
        return;
    m_host.CurrentItem()->PressEditButton();
    m_viewport.update();
}

void TCellEditor::DropDown() {
    if (!Offers(ebsPickList | ebsCheckList) || !m_host.CanChange())
        return;
    TEditItem& item = *m_host.CurrentItem();
    const QStringList items = item.ListItems();
    if (items.isEmpty())
        return;
    m_host.RevealCurrent();
    ConnectList(item, items);
    const QRect cell = m_host.CurrentRect();
    const QString text = m_open ? m_box->Text() : item.EditText();
    m_list->Open(items, static_cast<int>(items.indexOf(text)),
                 {m_viewport.mapToGlobal(cell.topLeft()), cell.size()});
}

void TCellEditor::ConnectList(TEditItem& item, const QStringList& items) {
    m_list->OnChoose = nullptr;
    m_list->OnIsTicked = nullptr;
    if (Offers(ebsPickList))
        m_list->OnChoose = [this, items](int index) {
            Close();
            Change(TCellPart::Text,
                   [&](TEditItem& current) { return current.ChooseListItem(items, index); });
        };
    if (Offers(ebsCheckList))
        m_list->OnIsTicked = [source = QPointer(&item), items](int index) {
            return source && source->OnGetListCheckState &&
                   source->OnGetListCheckState(items, index);
        };
    m_list->OnTick = [this, items](int index, bool ticked) {
        Commit();
        Change(TCellPart::Text,
               [&](TEditItem& current) { return current.TickListItem(items, index, ticked); });
    };
}

void TCellEditor::Click(TCellPart part) {
    switch (part) {
    case TCellPart::Check:
        return SwitchCheck();
    case TCellPart::UpButton:
        return Step(1);
    case TCellPart::DownButton:
        return Step(-1);
    case TCellPart::ListButton:
        return DropDown();
    case TCellPart::EllipsisButton:
        return PressEllipsis();
    default:
        Open();
    }
}

bool TCellEditor::HandleKey(const QKeyEvent& event) {
    if (HandleButtonKey(event))
        return true;
    const bool plain = !Modifiers(event);
    if (plain && (IsEnter(event.key()) || event.key() == Qt::Key_F2))
        return Activate();
    if (plain && event.key() == Qt::Key_Space && Offers(ebsCheck)) {
        SwitchCheck();
        return true;
    }
    return IsTypedCharacter(event) && StartTyping(event);
}

bool TCellEditor::HandleButtonKey(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = Modifiers(event);
    const bool listKey =
        (key == Qt::Key_Down && modifiers == Qt::AltModifier) || (key == Qt::Key_F4 && !modifiers);
    if (listKey && Offers(ebsPickList | ebsCheckList))
        DropDown();
    else if (modifiers == Qt::ControlModifier && IsEnter(key) && Offers(ebsEllipsis))
        PressEllipsis();
    else if (modifiers == Qt::ControlModifier && (key == Qt::Key_Up || key == Qt::Key_Down) &&
             Offers(ebsUpDown))
        Step(key == Qt::Key_Up ? 1 : -1);
    else
        return false;
    return true;
}

bool TCellEditor::StartTyping(const QKeyEvent& event) {
    if (Open()) {
        QKeyEvent typed(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
        QCoreApplication::sendEvent(m_box, &typed);
        return true;
    }
    DropDown();
    if (m_list->isVisible())
        m_list->keyboardSearch(event.text());
    return m_list->isVisible();
}

bool TCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (m_busy || m_reporting)
        return false;
    if (watched == m_box)
        return FilterBoxEvent(*event);
    if (!LeavesCell(*watched, *event) || TryCommit())
        return false;
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

bool TCellEditor::LeavesCell(QObject& watched, const QEvent& event) const {
    if (event.type() == QEvent::Shortcut)
        return m_box->hasFocus();
    const auto* widget = watched.isWidgetType() ? static_cast<QWidget*>(&watched) : nullptr;
    if (event.type() == QEvent::Close)
        return widget && widget->isAncestorOf(m_box);
    return event.type() == QEvent::MouseButtonPress && widget && widget != &m_viewport &&
           widget->window() == m_box->window();
}

bool TCellEditor::FilterBoxEvent(QEvent& event) {
    if (event.type() == QEvent::KeyPress)
        return FilterBoxKey(static_cast<QKeyEvent&>(event));
    if (event.type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent&>(event).key();
        if (key == Qt::Key_Escape || IsEnter(key))
            event.accept();
    }
    if (event.type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(
            this, [this] { CommitIfLeft(); }, Qt::QueuedConnection);
    return false;
}

void TCellEditor::CommitIfLeft() {
    if (m_open && !m_reporting && m_view.window()->focusWidget() != m_box)
        TryCommit();
}

bool TCellEditor::FilterBoxKey(QKeyEvent& event) {
    bool handled = true;
    Guard([&] { handled = HandleButtonKey(event); });
    if (handled)
        return true;
    if (event.key() == Qt::Key_Escape)
        Cancel();
    else if (IsEnter(event.key()))
        TryCommit();
    else if (!MovesToAnotherCell(event.key()))
        return false;
    else if (TryCommit())
        QCoreApplication::sendEvent(&m_view, &event);
    event.accept();
    return true;
}

} // namespace tessara
