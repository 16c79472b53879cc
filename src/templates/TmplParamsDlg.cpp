#include "templates/TmplParamsDlg.h"

#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace tessara::templates {

TParamsPanel MakeParamsPanel(int splitPosition, std::function<void()> onDocking) {
    auto* panel = new QWidget;
    panel->setObjectName(u"pnlParams"_s);
    auto* inspector = new TObjectInspector(panel);
    inspector->setObjectName(u"ioOptions"_s);
    inspector->SetSplitPosition(splitPosition);
    QAction* tbDocking =
        MakeAction(panel, {u"tbDocking", u"Открепить панель", u"window-new", {}, {}, true},
                   std::move(onDocking));
    Column{MakeToolBar(u"tbDock", {tbDocking}), LayoutItem(inspector).Grow()}.Tight().AttachTo(
        panel);
    panel->hide();
    return {panel, inspector};
}

TTmplParamsDlg::TTmplParamsDlg(QWidget* owner, std::function<void()> onClose)
    // A tool window stays above the editor's windows, but not above its modal dialogs.
    : QWidget(owner, Qt::Tool), m_onClose(std::move(onClose)), m_layout(new QVBoxLayout(this)) {
    setObjectName(u"TmplParamsDlg"_s);
    setWindowTitle(u"Общие настройки"_s);
    m_layout->setContentsMargins(0, 0, 0, 0);
    resize(300, 500);
    m_saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\Editor\\TmplParams"_s);
    m_saver->OnSave = [this](TStream& stream) { stream.Write<qint32>(m_mode); };
    m_saver->OnLoad = [this](TStream& stream) {
        m_placed = true;
        m_mode = stream.Read<qint32>();
    };
    m_saver->Load();
}

void TTmplParamsDlg::ShowPanel(QWidget* panel) {
    if (m_mode == Floating && panel) {
        // Until the user places the window, it takes the place that the panel had docked.
        const bool firstTime = !std::exchange(m_placed, true);
        const bool docked = panel->isVisible();
        if (firstTime) {
            resize(std::max(width(), panel->width()), height());
            if (docked)
                move(panel->mapToGlobal(QPoint(0, 0)));
        }
        panel->setParent(this);
        m_layout->addWidget(panel);
        show();
        raise();
        if (firstTime && !docked)
            // Along the owner's right edge, once the panel's layout has given the window its
            // width, so that the tools on the owner's left stay in sight.
            QTimer::singleShot(0, this, [this] {
                if (const QWidget* owner = parentWidget()) {
                    const QRect frame = owner->window()->frameGeometry();
                    move(frame.right() - frameGeometry().width(), frame.top() + 40);
                }
                KeepOnScreen(*this);
            });
    }
    if (panel)
        panel->show();
}

void TTmplParamsDlg::ToggleFloating(QWidget* panel, int& dockedWidth) {
    if (m_mode == Floating) {
        m_mode = Docked;
        close();
    } else {
        dockedWidth = panel->width();
        m_mode = Floating;
        ShowPanel(panel);
    }
}

void TTmplParamsDlg::DockPanel(QSplitter& splitter, QWidget* panel, QAction& params,
                               int dockedWidth) {
    if (m_mode == Floating)
        params.setChecked(false);
    if (panel->parent() != &splitter) {
        splitter.insertWidget(0, panel);
        splitter.setSizes({dockedWidth, std::max(splitter.width() - dockedWidth, 100)});
    }
    if (QAction* docking = panel->findChild<QAction*>(u"tbDocking"_s))
        docking->setChecked(m_mode == Floating);
    panel->setVisible(params.isChecked());
}

void TTmplParamsDlg::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
}

void TTmplParamsDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_closing || !m_onClose)
        return;
    m_closing = true;
    Guard(m_onClose);
    m_closing = false;
}

} // namespace tessara::templates
