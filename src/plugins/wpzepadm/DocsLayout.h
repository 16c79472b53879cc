#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/HostServices.h"
#include "platform/api/SectionClasses.h"
#include "platform/data/StaticSet.h"

#include <array>
#include <memory>

class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace tessara {
class TCoolGrid;
class TDBNavigator;
class TGridToolButton;
class TUpdatesButton;
} // namespace tessara

namespace tessara::wpzepadm {

/// The detail kinds, in the order of the tabs.
enum TDetailKind : int {
    dkControls,
    dkDocuments,
    dkImports,
    dkExports,
    dkGenerations,
    dkScenarios
};
inline constexpr int DetailKindCount = 6;

/// A flag of the options field and the check field that shows it.
struct TOptionBit {
    QString Field;
    QString Label;
    int Bit;
};

/// The check fields of a kind and the bits they stand for.
using TOptionsMapping = std::vector<TOptionBit>;

/// What sets a detail kind apart: its sets, sections, field names, captions and options.
struct TDetailKindInfo {
    QString Tab;
    QString WorkingSet, CatalogSet, GridName;
    int CatalogSection;   ///< Of the configuration store; for scenarios a path-manager stream.
    bool CatalogIsStream; ///< The catalog is a stream of the host's path manager.
    QString CatalogMask;  ///< How the catalog shows its codes where no administrator shows them.
    /// The code mask of the report administrator that keeps the kind; empty where none does.
    /// The kind's codes are then shown as there.
    QString CodeMask;
    bool CatalogOptions; ///< The catalog has `Options` and `Generation`.
    int Section;         ///< Where the working set is kept.
    QString RefField, RefLabel, LookupField, LookupLabel, CaptionField, PageField, OrderField;
    QString OptionsField; ///< Empty when the kind has no options.
    QString OptLabel;     ///< The label of `Opt`.
    QString ControlledField;
    /// 0: no `DefaultExec`; 1 stored as an integer; 2 as a boolean.
    int DefaultExec;
    bool StoresId;     ///< `ID` is one of the stored fields.
    QString SortOrder; ///< How the section is written; empty for unsorted.
    QString DialogCaption;
    TOptionsMapping Options;
};

/// The six kinds, in tab order.
const std::array<TDetailKindInfo, DetailKindCount>& DetailKinds();

/// One kind at work: its working and catalog sets and the fields the section acts on.
struct TCurrentSetInfo {
    const TDetailKindInfo& Info;
    TStaticSet& Working;
    TStaticSet& Catalog;
    TField& Ref;
    TField& Page;
    /// Rebuilds the options field from the check fields.
    void PackOptions();
    /// Sets the check fields and `Opt` from the options field.
    void ExpandOptions();
    /// `Opt` is set when any flag is.
    void UpdateOpt();
};

/// "Раскладка документов": the controls, documents, imports, exports, generations and scenarios
/// of each interface object of the host, with their order, captions and options. Each kind is a
/// section of the host's configuration store; its choices come from the host's catalogs.
class TZepDocsLayout : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_ZepDocsLayout;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepDocsLayout";

    TZepDocsLayout();
    ~TZepDocsLayout() override;

    TStaticSet ssInterfaces;
    std::array<TStaticSet, DetailKindCount> ssWorking;
    std::array<TStaticSet, DetailKindCount> ssCatalog;
    TStaticSet ssAvailableDocs;

    TCurrentSetInfo& Kind(int kind) { return *m_kinds[size_t(kind)]; }
    /// The kind of a working or catalog set.
    int KindOf(const TDataSet& set) const;
    void SetCurrentKind(int kind);
    TCoolGrid& Grid(int kind) { return *m_grids[size_t(kind)]; }
    TUpdatesButton& UpdatesButton() { return *m_updates; }

    /// The filter for the current tab, applied again.
    void ApplyFilter();
    void SetFilterDown(bool down);
    /// Adds a divider row to the current kind.
    void AddDivider();
    /// Opens the order dialog for the current kind.
    void EditOrder();
    /// Offers the catalog rows of the current interface that it does not use yet.
    void SelectFromCatalog();
    /// The field names of the current interface's object, sorted.
    QStringList InterfaceFields();
    /// Writes the kinds that have updates in one transaction, and takes them as done only then.
    void Apply(const std::vector<int>& kinds);
    /// What "Изменения" does: every kind.
    void ApplyAll();

protected:
    bool CloseQuery() override;
    void Init(const Variant& params) override;
    Variant DoPrimary(const Variant& params) override;
    void Done(const Variant& params) override;

private:
    void DefineFields();
    void DefineKindFields(int kind);
    void DefineEvents(int kind);
    void BuildForm();
    TCoolGrid* BuildGrid(int kind);
    void LoadAll();
    void ComputeImages();
    /// The `ID` of the current interface; -1 when the list shows none.
    int CurrentInterfaceId() const;
    void ScopeDetails();
    /// Shows only the rows of one interface; -1 shows none.
    void SetDetailRange(TCurrentSetInfo& set, TStaticSet& working, int interfaceId);
    /// The section a set is read from, checked against the table of kinds.
    int SectionOf(const TStaticSet& set) const;
    void RecomputeCurrentImage();
    void Posting(int kind);
    void WriteChoice(int kind, const QString& code);
    bool DividerRow(int kind) const;
    bool CellEditable(int kind, const QString& field) const;
    Ref<IStream> PackKind(int kind);
    IConfigStore& Store();
    IPathManager* Paths();

    std::array<std::unique_ptr<TCurrentSetInfo>, DetailKindCount> m_kinds;
    std::array<TCoolGrid*, DetailKindCount> m_grids{};
    Ref<IConfigStore> m_store;
    Ref<IPathManager> m_paths;
    TDataSource dsInterfaces;
    bool m_loading = false;
    int m_kind = dkControls;

    QToolBar* tbMain;
    QToolButton* tbInterfaces;
    QToolButton* tbFilter;
    QToolButton* tbDivider;
    QToolButton* tbOrder;
    TUpdatesButton* m_updates;
    TDBNavigator* m_navigator;
    TGridToolButton* gtbView;
    TGridToolButton* gtbColumns;
    TGridToolButton* gtbEditing;
    TCoolGrid* cgInterfaces;
    QTabBar* tsDetail;
    QStackedWidget* pnDetails;
};

} // namespace tessara::wpzepadm
