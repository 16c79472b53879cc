#pragma once

#include "platform/api/ProjectModule.h"

#include <QList>

class QAction;

/// What the host offers the sections that it shows: a place in its menu bar, its section tool bar
/// and its status bar. A section asks its project for IProjectManager after its initialisation.
namespace tessara {

/// The buttons of a section, which the host shows on its tool bar while the list is added.
class IButtonList : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{4E2B7A10-93C5-4D18-B6F2-0A7C15D9E301}";

    /// In order; a separator is an action with isSeparator(). The list owns them, and a widget on
    /// the bar (such as an updates button) comes as a QWidgetAction. Empty once the list is gone.
    virtual QList<QAction*> Actions() = 0;
    /// The section that the list belongs to, not counted; null when none.
    virtual IUnknown* Section() = 0;
    virtual void SetSection(IUnknown* section) = 0;
};

/// A menu given to the host is a Variant array; each item is an array of MenuItem::Count
/// elements, the whole menu the root item with two more elements.
namespace MenuItem {
enum : int {
    Caption,    ///< text with "&" before the mnemonic; "-" is a separator
    Radio,      ///< RadioCheck, or 0
    State,      ///< Checked and Disabled or-ed, or Hidden
    Command,    ///< 16-bit command number, sent back with ModuleAction::MenuCommand
    Picture,    ///< checked handle of a QObject holding the picture (see below); 0 none
    ImageIndex, ///< index into an image list, else -1
    Items,      ///< array of sub-items; empty when the item has none
    Count,
    Module = Count, ///< root only: the module to send commands to (may be empty)
    Position,       ///< root only: where the host places it; -1 its choice
    RootCount,
};
inline constexpr int RadioCheck = 0x200;
inline constexpr int Checked = 8;
inline constexpr int Disabled = 3;
inline constexpr int Hidden = -1;
} // namespace MenuItem
// Picture handles are those of platform/com/rtti/Handles.h: a QAction whose icon() is the item's
// own picture (image index -1), or an image list (TImageList) with the index into it.

/// Status panels are a Variant array (empty for none) of panels, each an array of
/// StatusPanel::Count elements.
namespace StatusPanel {
enum : int { Text, Width, Alignment, Bevel, Style, Count };
enum AlignmentCode : int { Left, Right, Center };
enum BevelCode : int { NoBevel, Lowered, Raised };
enum StyleCode : int { TextStyle, OwnerDraw };
} // namespace StatusPanel

/// The host side of the sections' menus, buttons and panels. Failures raise.
class IProjectManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{4E2B7A11-93C5-4D18-B6F2-0A7C15D9E301}";

    virtual void AddButtonList(const Ref<IButtonList>& list) = 0;
    virtual void RemoveButtonList(const Ref<IButtonList>& list) = 0;
    /// Merges `menu` into the host's menu bar; clicks go to `module`. Answers a cookie, never 0.
    virtual int InsertMenu(const Ref<IProjectModule>& module, const Variant& menu) = 0;
    virtual void ReplaceMenu(const Ref<IProjectModule>& module, const Variant& menu,
                             int cookie) = 0;
    virtual void RemoveMenu(const Variant& cookie) = 0;
    /// Null clears the host's panels.
    virtual void SetStatusPanels(const Variant& panels) = 0;
};

} // namespace tessara
