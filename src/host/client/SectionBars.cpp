#include "host/client/SectionBars.h"

#include "framework/adapters/GridParts.h"
#include "platform/com/rtti/Handles.h"
#include "platform/ui/Guard.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace tessara::host {
namespace {

/// The picture of a menu item: an action's own icon, or an image of a list.
QIcon Picture(int handle, int index) {
    if (handle == 0)
        return {};
    try {
        QObject* object = ObjectFromHandle(handle);
        if (auto* action = dynamic_cast<QAction*>(object))
            return action->icon();
        if (auto* images = dynamic_cast<TImageList*>(object)) {
            const QList<QIcon> icons = images->Images();
            if (index >= 0 && index < icons.size())
                return icons[index];
        }
    } catch (const std::exception&) {
        // a stale handle shows the item without a picture
    }
    return {};
}

class TMenuBuilder {
public:
    TMenuBuilder(Ref<IProjectModule> module, QWidget* owner)
        : m_module(std::move(module)), m_owner(owner) {}

    /// An action for the item; its sub-items make a menu that the action owns.
    QAction* Item(const Variant& description, QActionGroup*& group) {
        const std::vector<Variant>& item = description.Items();
        if (item.size() < MenuItem::Count)
            throw Exception(u"Неверное описание пункта меню"_s, HResult::InvalidArgument);
        const QString caption = item[MenuItem::Caption].ToString();
        const int state = item[MenuItem::State].ToInt();
        // A separator carries no text: some styles draw a separator's text as a heading.
        const bool separator = caption == u"-";
        auto* action = new QAction(separator ? QString() : caption, m_owner);
        action->setSeparator(separator);
        const Variant& subItems = item[MenuItem::Items];
        if (subItems.IsArray() && !subItems.Items().empty()) {
            auto* menu = new QMenu(caption);
            Fill(*menu, subItems);
            action->setMenu(menu);
            QObject::connect(action, &QObject::destroyed, menu, &QObject::deleteLater);
        } else if (!action->isSeparator()) {
            Connect(action, item[MenuItem::Command].ToInt());
        }
        const bool radio = item[MenuItem::Radio].ToInt() & MenuItem::RadioCheck;
        if (radio) {
            if (!group)
                group = new QActionGroup(action);
            group->addAction(action);
        } else {
            group = nullptr;
        }
        if (state == MenuItem::Hidden) {
            action->setVisible(false);
        } else {
            action->setCheckable(radio || (state & MenuItem::Checked));
            action->setChecked(state & MenuItem::Checked);
            action->setEnabled(!(state & MenuItem::Disabled));
        }
        action->setIcon(
            Picture(item[MenuItem::Picture].ToInt(), item[MenuItem::ImageIndex].ToInt()));
        return action;
    }

    void Fill(QWidget& container, const Variant& items) {
        QActionGroup* group = nullptr;
        for (const Variant& each : items.Items())
            container.addAction(Item(each, group));
    }

private:
    void Connect(QAction* action, int command) {
        const Ref<IProjectModule> module = m_module;
        QObject::connect(action, &QAction::triggered, action, [module, command] {
            if (module)
                Guard([&] { module->Execute(MenuCommandAction, command); });
        });
    }

    Ref<IProjectModule> m_module;
    QWidget* m_owner;
};

Qt::Alignment PanelAlignment(int code) {
    switch (code) {
    case StatusPanel::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case StatusPanel::Center:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int PanelFrame(int bevel) {
    switch (bevel) {
    case StatusPanel::Lowered:
        return QFrame::Panel | QFrame::Sunken;
    case StatusPanel::Raised:
        return QFrame::Panel | QFrame::Raised;
    default:
        return QFrame::NoFrame;
    }
}

} // namespace

TSectionBars::TSectionBars(QMenuBar& menus, QAction& before, QToolBar& buttons, QStatusBar& status)
    : m_menuBar(&menus), m_before(&before), m_buttons(&buttons), m_status(&status) {}

TSectionBars::~TSectionBars() {
    for (TMerged& merged : m_menus)
        Remove(merged);
    ClearPanels();
}

void TSectionBars::AddButtonList(const Ref<IButtonList>& list) {
    if (!list)
        throw Exception(u"Не задан список кнопок"_s, HResult::InvalidArgument);
    RemoveButtonList(list);
    const QList<QAction*> actions = list->Actions();
    if (m_buttons)
        m_buttons->addActions(actions);
    m_lists.emplace_back(list, actions);
    if (m_buttons)
        m_buttons->setVisible(true);
}

void TSectionBars::RemoveButtonList(const Ref<IButtonList>& list) {
    for (auto each = m_lists.begin(); each != m_lists.end(); ++each) {
        if (each->first != list)
            continue;
        if (m_buttons)
            for (QAction* action : list->Actions())
                m_buttons->removeAction(action);
        m_lists.erase(each);
        return;
    }
}

QList<QAction*> TSectionBars::BuildMenu(const Ref<IProjectModule>& module, const Variant& menu) {
    if (!menu.IsArray() || menu.Items().size() < MenuItem::Count)
        throw Exception(u"Неверное описание меню"_s, HResult::InvalidArgument);
    TMenuBuilder builder(module, m_menuBar);
    QList<QAction*> actions;
    QActionGroup* group = nullptr;
    const Variant& items = menu.Items()[MenuItem::Items];
    if (items.IsArray())
        for (const Variant& each : items.Items())
            actions << builder.Item(each, group);
    return actions;
}

int TSectionBars::InsertMenu(const Ref<IProjectModule>& module, const Variant& menu) {
    QList<QAction*> actions = BuildMenu(module, menu);
    if (m_menuBar)
        m_menuBar->insertActions(m_before, actions);
    if (++m_lastCookie == 0)
        ++m_lastCookie;
    m_menus.push_back({m_lastCookie, module, actions});
    return m_lastCookie;
}

void TSectionBars::ReplaceMenu(const Ref<IProjectModule>& module, const Variant& menu, int cookie) {
    TMerged* merged = Find(cookie);
    if (!merged)
        throw Exception(u"Меню %1 не найдено"_s.arg(cookie), HResult::InvalidArgument);
    QList<QAction*> actions = BuildMenu(module, menu);
    // The new menus take the place of the old ones.
    QAction* next = m_before;
    if (m_menuBar && !merged->Actions.isEmpty()) {
        const QList<QAction*> all = m_menuBar->actions();
        const qsizetype last = all.indexOf(merged->Actions.last());
        if (last >= 0 && last + 1 < all.size())
            next = all[last + 1];
    }
    Remove(*merged);
    if (m_menuBar)
        m_menuBar->insertActions(next, actions);
    merged->Module = module;
    merged->Actions = actions;
}

void TSectionBars::RemoveMenu(const Variant& cookie) {
    const int number = cookie.ToInt();
    TMerged* merged = Find(number);
    if (!merged)
        return;
    Remove(*merged);
    std::erase_if(m_menus, [number](const TMerged& each) { return each.Cookie == number; });
}

void TSectionBars::Remove(TMerged& merged) {
    for (QAction* action : merged.Actions) {
        if (m_menuBar)
            m_menuBar->removeAction(action);
        delete action;
    }
    merged.Actions.clear();
}

TSectionBars::TMerged* TSectionBars::Find(int cookie) {
    for (TMerged& each : m_menus)
        if (each.Cookie == cookie)
            return &each;
    return nullptr;
}

QList<QAction*> TSectionBars::MergedActions() const {
    QList<QAction*> actions;
    for (const TMerged& each : m_menus)
        actions << each.Actions;
    return actions;
}

void TSectionBars::ClearPanels() {
    for (QLabel* panel : m_panels)
        delete panel;
    m_panels.clear();
}

void TSectionBars::SetStatusPanels(const Variant& panels) {
    ClearPanels();
    if (!panels.IsArray() || !m_status)
        return;
    int index = 0;
    for (const Variant& each : panels.Items()) {
        const std::vector<Variant>& panel = each.Items();
        if (panel.size() < StatusPanel::Count)
            throw Exception(u"Неверное описание панели строки состояния"_s,
                            HResult::InvalidArgument);
        const bool ownerDrawn = panel[StatusPanel::Style].ToInt() == StatusPanel::OwnerDraw;
        auto* label = new QLabel(ownerDrawn ? QString() : panel[StatusPanel::Text].ToString());
        label->setObjectName(u"pnSection%1"_s.arg(++index));
        label->setFixedWidth(std::max(0, panel[StatusPanel::Width].ToInt()));
        label->setAlignment(PanelAlignment(panel[StatusPanel::Alignment].ToInt()));
        label->setFrameStyle(PanelFrame(panel[StatusPanel::Bevel].ToInt()));
        m_status->addWidget(label);
        m_panels << label;
    }
}

THostProgress::THostProgress(QStatusBar& status) : m_caption(new QLabel), m_bar(new QProgressBar) {
    m_caption->setObjectName(u"lbProgress"_s);
    m_bar->setObjectName(u"pbProgress"_s);
    m_bar->setRange(0, 100);
    m_bar->setFixedWidth(160);
    status.addPermanentWidget(m_caption);
    status.addPermanentWidget(m_bar);
    m_caption->hide();
    m_bar->hide();
}

void THostProgress::Start(const QString& caption) {
    if (!m_bar)
        return;
    m_bar->setValue(0);
    m_bar->show();
    SetCaption(caption);
    m_caption->show();
}

void THostProgress::SetCaption(const QString& caption) {
    if (!m_caption)
        return;
    m_caption->setText(caption);
    m_caption->repaint();
}

void THostProgress::SetPercent(int percent) {
    if (!m_bar)
        return;
    m_bar->setValue(std::clamp(percent, 0, 100));
    // A long task does not return to the event loop while it moves the bar.
    m_bar->repaint();
}

void THostProgress::End() {
    if (m_bar)
        m_bar->hide();
    if (m_caption)
        m_caption->hide();
}

} // namespace tessara::host
