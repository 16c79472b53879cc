#pragma once

#include "platform/core/Variant.h"

#include <QAction>
#include <QPointer>

namespace tessara {

class TImageList;

/// An item of a section's main menu. Its sub-items are its children, in the order they were added.
class TMenuItem : public QAction {
public:
    TMenuItem(QObject* parent, const QString& caption, quint16 command);

    quint16 Command() const { return m_command; }
    /// Into the menu's image list; -1 is none. The item's own icon() comes first.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index) { m_imageIndex = index; }
    /// Shown as a radio item; items of one exclusive group are checked one at a time.
    bool RadioItem() const { return m_radioItem; }
    void SetRadioItem(bool radio);

    TMenuItem* Add(const QString& caption, quint16 command);
    TMenuItem* AddSeparator();
    QList<TMenuItem*> Items() const;
    /// The item and all below it, depth first.
    TMenuItem* Find(quint16 command);

private:
    quint16 m_command;
    int m_imageIndex = -1;
    bool m_radioItem = false;
};

/// A section's main menu: the tree of items that the host merges into its menu bar while the
/// section is active, and whose clicks come back by command number.
class TMainMenu : public QObject {
public:
    explicit TMainMenu(QObject* owner = nullptr);

    /// The root, whose items are the menu bar's.
    TMenuItem& Root() { return m_root; }
    TMenuItem* Add(const QString& caption, quint16 command) { return m_root.Add(caption, command); }
    QList<TMenuItem*> Items() const { return m_root.Items(); }

    TImageList* Images() const;
    void SetImages(TImageList* images);

    /// Clicks the item with that command, if any.
    bool DispatchCommand(int command);

    /// The description of an item as the host reads it (MenuItem in platform/api).
    Variant MenuItemToVariant(const TMenuItem& item) const;

private:
    int PictureHandle(const TMenuItem& item) const;
    bool HasImage(const TMenuItem& item) const;

    TMenuItem m_root;
    QPointer<QObject> m_images;
};

/// The description of the whole menu: the root's, with the module that takes its commands and the
/// host's position. Empty without a menu.
Variant MenuToVariant(TMainMenu* menu, const Ref<IUnknown>& module, int position);

} // namespace tessara
