#pragma once

#include <QString>

namespace tessara {
class IZorEditor;
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::templates {

class TCustomPageEditor;
class TCustomTemplate;
class TStaticTemplate;

/// The options of a page in the inspector of its window: the items and their handlers. A page
/// window adds the items it shows by their tabs, in its own order.
class TPageOptions {
public:
    TPageOptions(TCustomPageEditor& editor, TObjectInspector& inspector);

    /// The items of the base page window, in their order.
    void AddBaseItems();
    /// One item of the base page window by its tab ("Project", "Filter", ...).
    TProperty& AddItem(const QString& tab);
    /// A check item ("Да" or "Нет") of a page flag.
    TProperty& AddFlag(const QString& caption, const QString& tab, bool TCustomTemplate::*flag);
    TProperty* Item(const QString& tab) const;

    /// Shows the page's values in the items that keep their own text.
    void ShowPage();
    /// Takes the items' values into the page mirror.
    void StoreToPage();

private:
    TCustomTemplate& Page() const;
    TStaticTemplate& StaticPage() const;
    void EditScript(TProperty& item, bool totals);
    void InheritDropDown(TProperty& item);
    bool InheritCloseUp(int index);
    QString InheritValue() const;

    TCustomPageEditor& m_editor;
    TObjectInspector& m_inspector;
};

/// Close-up handlers for the pick lists of descendants' items: the first accepts any choice; the
/// second keeps the chosen index as the item's tag and shows the chosen entry.
bool StubCloseUpList(const QStringList& items, int index);
bool MultiRowCloseUpList(TProperty& item, const QStringList& items, int index);

/// Asks for the page's calculation script, or its totals script, in the column-set editor's
/// script dialog and writes the accepted text to the page. False when the dialog is cancelled.
bool EnterPageScript(IZorEditor& control, TCustomTemplate& page, bool totals);

/// The text of a check item: "Да" or "Нет".
QString StdGetValue(const TProperty& item);
/// A script shown on one line, its lines joined with backslash-n.
QString ScriptOnOneLine(const QString& script);

} // namespace tessara::templates
