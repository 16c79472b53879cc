#include "framework/sections/MainMenu.h"

#include "framework/adapters/GridParts.h"
#include "platform/api/ProjectManager.h"
#include "platform/com/rtti/Handles.h"

namespace tessara {

TMenuItem::TMenuItem(QObject* parent, const QString& caption, quint16 command)
    : QAction(caption, parent), m_command(command) {}

void TMenuItem::SetRadioItem(bool radio) {
    m_radioItem = radio;
    if (radio)
        setCheckable(true);
}

TMenuItem* TMenuItem::Add(const QString& caption, quint16 command) {
    return new TMenuItem(this, caption, command);
}

TMenuItem* TMenuItem::AddSeparator() {
    TMenuItem* item = Add(u"-"_s, 0);
    item->setSeparator(true);
    return item;
}

QList<TMenuItem*> TMenuItem::Items() const {
    return findChildren<TMenuItem*>(Qt::FindDirectChildrenOnly);
}

TMenuItem* TMenuItem::Find(quint16 command) {
    if (m_command == command && !isSeparator())
        return this;
    for (TMenuItem* item : Items())
        if (TMenuItem* found = item->Find(command))
            return found;
    return nullptr;
}

TMainMenu::TMainMenu(QObject* owner) : QObject(owner), m_root(nullptr, {}, 0) {}

TImageList* TMainMenu::Images() const {
    return static_cast<TImageList*>(m_images.data());
}

void TMainMenu::SetImages(TImageList* images) {
    m_images = images;
}

bool TMainMenu::DispatchCommand(int command) {
    if (command < 0 || command > 0xFFFF)
        return false;
    TMenuItem* item = nullptr;
    for (TMenuItem* top : Items())
        if ((item = top->Find(static_cast<quint16>(command))))
            break;
    if (!item)
        return false;
    item->trigger();
    return true;
}

bool TMainMenu::HasImage(const TMenuItem& item) const {
    return m_images && item.ImageIndex() >= 0 && item.ImageIndex() < Images()->Images().size();
}

int TMainMenu::PictureHandle(const TMenuItem& item) const {
    if (!item.icon().isNull())
        return HandleOf(const_cast<TMenuItem*>(&item));
    return HasImage(item) ? HandleOf(Images()) : 0;
}

Variant TMainMenu::MenuItemToVariant(const TMenuItem& item) const {
    int state = MenuItem::Hidden;
    if (item.isVisible())
        state = (item.isChecked() ? MenuItem::Checked : 0) |
                (item.isEnabled() ? 0 : MenuItem::Disabled);
    const bool ownIcon = !item.icon().isNull();
    std::vector<Variant> description(MenuItem::Count);
    description[MenuItem::Caption] = item.text();
    description[MenuItem::Radio] = item.RadioItem() ? MenuItem::RadioCheck : 0;
    description[MenuItem::State] = state;
    description[MenuItem::Command] = static_cast<int>(item.Command());
    description[MenuItem::Picture] = PictureHandle(item);
    description[MenuItem::ImageIndex] = !ownIcon && HasImage(item) ? item.ImageIndex() : -1;
    if (const QList<TMenuItem*> items = item.Items(); !items.isEmpty()) {
        std::vector<Variant> subItems;
        subItems.reserve(items.size());
        for (const TMenuItem* subItem : items)
            subItems.push_back(MenuItemToVariant(*subItem));
        description[MenuItem::Items] = Variant::Array(std::move(subItems));
    }
    return Variant::Array(std::move(description));
}

Variant MenuToVariant(TMainMenu* menu, const Ref<IUnknown>& module, int position) {
    if (!menu)
        return {};
    std::vector<Variant> root = menu->MenuItemToVariant(menu->Root()).Items();
    root.resize(MenuItem::RootCount);
    root[MenuItem::Module] = Variant::Unknown(module);
    root[MenuItem::Position] = position;
    return Variant::Array(std::move(root));
}

} // namespace tessara
