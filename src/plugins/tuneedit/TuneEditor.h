#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/SectionClasses.h"
#include "plugins/tuneedit/model/TuneConfig.h"

#include <list>

class QLabel;
class QTabWidget;

namespace tessara {
class TCoolGrid;
class TGridColumn;
class TUpdatesButton;
} // namespace tessara

/// TuneEdit: the section that edits the host's own configuration.
namespace tessara::tuneedit {

class TTuneEditor : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_TuneEditor;
    static constexpr QStringView ProgId = u"TuneEdit.TuneEditor";

    TTuneEditor();
    ~TTuneEditor() override;

    TTuneConfig& Config() { return m_config; }
    TUpdatesButton& UpdatesButton() { return *m_updates; }

protected:
    bool CloseQuery() override;
    /// Reads the configuration and shows it.
    Variant DoPrimary(const Variant& params) override;
    void Done(const Variant& params) override;

private:
    QWidget* BuildWorkPlacesTab();
    QWidget* BuildObjectsTab();
    TCoolGrid* MakeGrid(QStringView name, TStaticSet& set);
    QWidget* WithNavigator(QStringView name, TCoolGrid* grid);
    TGridColumn& AddLookupColumn(TCoolGrid& grid, const QString& field, const QString& keyField,
                                 TDataSource& source);
    void BuildEntryColumns();
    IConfigStore& Store();
    void Apply();

    TTuneConfig m_config;
    Ref<IConfigStore> m_store;
    std::list<TDataLink> m_lookupLinks;
    TButtonList* m_buttons;
    TUpdatesButton* m_updates;
    QLabel* pnNotLoaded;
    QTabWidget* pcMain;
    TCoolGrid* cgWorkPlaces;
    TCoolGrid* cgPages;
    TCoolGrid* cgEntry;
    TCoolGrid* cgObjects;
    TCoolGrid* cgAuto;
    TCoolGrid* cgPlaces;
};

} // namespace tessara::tuneedit
