#include "templates/PageSwitcher.h"

#include "platform/core/Text.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessara::templates {
namespace {

constexpr int CaptionWidth = 60;
constexpr int CutWidth = 57;
constexpr int ButtonWidth = 455;
constexpr int ButtonHeight = 24;
constexpr int ButtonMargins = 12;

bool IsKeyEvent(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

/// The page windows, the frontmost first.
QList<QMdiSubWindow*> FrontToBack(const QMdiArea& area) {
    QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::StackingOrder);
    std::reverse(windows.begin(), windows.end());
    return windows;
}

} // namespace

TSelectDocDlg::TSelectDocDlg(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(u"SelectDocDlg"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    m_list = new QVBoxLayout(panel);
    m_list->setContentsMargins(2, 2, 2, 2);
    m_list->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

QString TSelectDocDlg::ButtonCaption(const QString& windowTitle) {
    const qsizetype slash = std::max(windowTitle.lastIndexOf(u'/'), windowTitle.lastIndexOf(u'\\'));
    const QString caption = windowTitle.mid(slash + 1);
    if (caption.size() > CaptionWidth)
        return caption.left(CutWidth) + u"..."_s;
    return caption.leftJustified(CaptionWidth);
}

void TSelectDocDlg::ShowSwitcher(const QList<QMdiSubWindow*>& windows,
                                 const QMdiSubWindow* active) {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_windows = windows;
    m_selected = 0;
    QFont font(u"Courier New"_s);
    font.setBold(true);
    // Captions are padded to a fixed count of letters, so the buttons must hold that many.
    const int width =
        std::max(ButtonWidth,
                 QFontMetrics(font).horizontalAdvance(QString(CaptionWidth, u'W')) + ButtonMargins);
    for (int i = 0; i < windows.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(u"tbSelect%1"_s.arg(i));
        button->setText(ButtonCaption(windows[i]->windowTitle()));
        button->setFont(font);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedSize(width, std::max(ButtonHeight, QFontMetrics(font).height() + 8));
        QObject::connect(button, &QToolButton::clicked, this, [this, i] { ToolButtonClick(i); });
        m_list->addWidget(button);
        m_buttons.append(button);
        if (windows[i] == active) {
            button->setChecked(true);
            m_selected = i;
        }
    }
    SelectNext();
    adjustSize();
    if (const QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    show();
    raise();
}

void TSelectDocDlg::SelectNext() {
    if (m_buttons.isEmpty())
        return;
    m_selected = (m_selected + 1) % m_buttons.size();
    m_buttons[m_selected]->setChecked(true);
}

void TSelectDocDlg::ActivateSelected() {
    if (m_selected >= 0 && m_selected < m_windows.size() && m_windows[m_selected]) {
        QMdiSubWindow* window = m_windows[m_selected];
        window->mdiArea()->setActiveSubWindow(window);
    }
}

void TSelectDocDlg::ToolButtonClick(int index) {
    m_selected = index;
    ActivateSelected();
    hide();
}

void TSelectDocDlg::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        hide();
}

TPageSwitcher::TPageSwitcher(QMdiArea& area, std::function<void()> beforeActivate)
    : m_area(area), m_beforeActivate(std::move(beforeActivate)),
      m_dialog(new TSelectDocDlg(area.window())) {
    qApp->installEventFilter(this);
}

TPageSwitcher::~TPageSwitcher() {
    qApp->removeEventFilter(this);
}

bool TPageSwitcher::eventFilter(QObject* watched, QEvent* event) {
    if (!IsKeyEvent(event))
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool releasesCtrl = event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Control;
    const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier) && !releasesCtrl;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (ctrl && tab && m_area.subWindowList().size() > 1) {
        // The area steps through its windows by itself on the same keys; this takes them first.
        if (event->type() == QEvent::KeyPress) {
            if (m_dialog->isVisible())
                m_dialog->SelectNext();
            else
                m_dialog->ShowSwitcher(FrontToBack(m_area), m_area.activeSubWindow());
        }
        event->accept();
        return true;
    }
    if (!ctrl && m_dialog->isVisible()) {
        Guard([this] {
            if (m_beforeActivate)
                m_beforeActivate();
        });
        m_dialog->ActivateSelected();
        m_dialog->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessara::templates
