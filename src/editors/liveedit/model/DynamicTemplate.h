#pragma once

#include "platform/core/Xml.h"
#include "templates/model/TemplateList.h"

#include <memory>

/// Dynamic report settings: a report's settings kept as differences over a base template.
namespace tessara::liveedit {

/// The settings being edited (the dynamic page) over the template they were made from (the base
/// page), and the .cld file that holds them.
///
/// A .cld names its base by a bare file name, looked for beside the .cld. It holds the dynamic
/// page's options and the list's properties in full, the parameters, event handlers and page
/// setup only where they differ from the base, and the columns as overrides of the base's.
class TDynamicTemplate : public TSafeObject {
public:
    TDynamicTemplate();
    ~TDynamicTemplate() override;

    /// Empties both lists and the page setup.
    void Clear();

    /// The first page of each list; an empty list gets a new page.
    templates::TCustomTemplate* BasePage();
    templates::TCustomTemplate* DynamicPage();
    templates::TCustomTemplateList& DynamicList() { return *m_dynamic; }
    /// Whether the base is a spreadsheet page, whose page setup the settings carry.
    bool HasSpreadsheetBase();

    /// The page setup of a spreadsheet base as the settings have it, by the book's page-setup keys.
    const Ref<IVariables>& PageSetup() const { return m_pageSetup; }

    /// Reads a base template into a list of the page class of its kind, which replaces the old
    /// base only once it has loaded; on failure the old base stays. The dynamic page takes the
    /// base's bare name, keeps its parameters and event handlers and gains those that only the
    /// base has, and takes the base's queries. With `copyAll` it also takes the columns (each
    /// referring to the base column at its position), the filters and the totals and rounding
    /// flags. A spreadsheet base gives the page setup its values, unless `copyAll` is off and the
    /// page setup already has some. The base's columns are kept as the column control writes
    /// them, so that a default it fills in is no difference. An empty name does nothing.
    void LoadBase(const QString& fileName, bool copyAll);

    /// Reads a .cld: its base first, from the .cld's folder, then the differences over it. A
    /// dynamic page that already names a base keeps that name.
    void LoadFromFile(const QString& fileName);
    /// Stores the dynamic page and writes it as a .cld through the one save routine.
    void SaveToFile(const QString& fileName);

    /// The settings as a .cld document, against the current base.
    TXmlDocument SaveToDocument();
    /// Lays the differences of a .cld document over the current base. A document without a root
    /// changes nothing.
    void ApplyDocument(const TXmlDocument& document);

    /// Puts the settings over another base: the base is read as by LoadBase without `copyAll`,
    /// then the settings are written against it and applied from that, so that the filters and
    /// options stay while whatever the settings leave alone follows the new base. The columns are
    /// the new base's: those of a name that the settings had keep their settings and their order,
    /// the others follow as the base orders them. The page setup keeps what the settings changed
    /// from the old base.
    void ChangeBase(const QString& fileName);

    /// The items of `current` that differ from `base`, compared by name; nested collections are
    /// compared item by item and give only their own differences. Removals cannot be expressed.
    /// A value that is an array or an object other than a collection raises a conversion error.
    static Ref<IVariables> Difference(const Ref<IVariables>& current, const Ref<IVariables>& base);
    /// Adds or replaces the items of `values` in `target`; where both hold a collection of one
    /// name, the one of `values` is laid over a copy of the target's, item by item and below.
    static void LayOver(const Ref<IVariables>& target, const Ref<IVariables>& values);

private:
    std::unique_ptr<templates::TCustomTemplateList> m_base;
    std::unique_ptr<templates::TCustomTemplateList> m_dynamic;
    Ref<IVariables> m_pageSetup;
};

/// The page class of a base template file: a spreadsheet page for .xlc and .xlp.
templates::TPageClass BasePageClass(const QString& fileName);

} // namespace tessara::liveedit
