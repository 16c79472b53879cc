#pragma once

#include "platform/core/Variant.h"

#include <map>

namespace tessara {
class IRegistryNode;
class TCoolGrid;
class TStaticSet;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;

/// The three script tabs, whose rows are the entries of the host's registry folders, the script
/// and code-format cells of the reports, and the algorithm limits.
class TScriptTabs {
public:
    /// The kinds of the host's script folders, as the path manager numbers them from string 100.
    enum TKind { Algorithms = 0, GenData = 1, Events = 2 };

    /// Wires the script tabs, the `Generation` cells of both grids and the limits' menu item.
    explicit TScriptTabs(TaxReportAdm& section);

    /// Fills a script list from its registry folder, which that writes nothing back to.
    void Load(TStaticSet& list, IRegistryNode* folder);
    /// Opens a script in the host's script editor; nothing for an empty name or without registry.
    void OpenScript(TKind kind, const QString& name);
    /// Edits path-manager string 1 in a text window.
    void EditAlgorithmLimits();
    /// Runs the registry script of dynamic settings on the current report (`tag` 0 and 1) or
    /// sub-report (2 and 3); odd tags remove the settings.
    void RunDynamicSettings(int tag);
    /// Forgets what the dynamic-settings service said, so that the records ask again.
    void ForgetDynamic() { m_dynamic.clear(); }
    /// Runs a script of the registry through the host's executor; holding Shift opens it instead.
    bool RunRegistryScript(const QString& folder, const QString& name, const Variant& arguments);

private:
    void WireGenerationCell(TCoolGrid& grid, TStaticSet& set);
    /// The settings column: a check list of the code formats.
    void WireFormatsCell(TCoolGrid& grid, TStaticSet& set, bool base);
    /// "NameForUser - ID" of the code format `id`; empty when there is none.
    QString FormatItem(const QString& id) const;
    void WireTab(TKind kind, TStaticSet& list, TCoolGrid& grid);
    void Deleting(TKind kind, TStaticSet& list);
    void Posting(TKind kind, TStaticSet& list);
    void Posted(TKind kind);
    TStaticSet& List(TKind kind);
    /// The pictures of a record in the grid's indicator, with their hints.
    void WireRecordImages(TCoolGrid& grid, TStaticSet& set, bool base);
    /// Whether the report `id` has dynamic settings; asked once for each record.
    bool HasDynamic(int id);

    TaxReportAdm& m_section;
    /// The data-generation script renamed by the post in progress: old and new name.
    QString m_renamedFrom;
    QString m_renamedTo;
    bool m_loading = false;
    std::map<int, bool> m_dynamic;
};

} // namespace tessara::reportadmin
