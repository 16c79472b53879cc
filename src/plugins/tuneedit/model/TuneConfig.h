#pragma once

#include "platform/api/HostServices.h"
#include "platform/data/StaticSet.h"

#include <functional>

/// The host's own configuration as TuneEdit edits it: workplaces, their pages, the objects that
/// pages show, page layouts, the entries that place objects on pages, and the objects loaded
/// automatically. Each is a numbered section of the host's configuration store.
namespace tessara::tuneedit {

/// The configuration sections of the six tables.
namespace ConfigSection {
enum : int { WorkPlaces = 1, Pages = 2, Objects = 3, Places = 6, Entries = 7, AutoLoad = 8 };
}

/// Object types, in the order of the pick list. Only sections and visible objects have a place on
/// a page.
enum class TObjectType : int { Module, Section, Report, Visible, Invisible };
inline constexpr std::array<QStringView, 5> ObjectTypeNames{u"модуль", u"секция", u"отчет",
                                                            u"видимый", u"невидимый"};
constexpr bool IsPlaced(int type) {
    return type == int(TObjectType::Section) || type == int(TObjectType::Visible);
}

/// What an entry's position column shows for a position of an object of this type: empty
/// without an object.
QString PositionText(const Variant& objectType, const Variant& position);

class TTuneConfig {
public:
    TTuneConfig();
    Q_DISABLE_COPY_MOVE(TTuneConfig)

    TStaticSet ssWorkPlaces, ssPages, ssObjects, ssPlaces, ssEntry, ssAuto;
    TDataSource dsWorkPlaces, dsPages, dsPlaces, dsObjects;

    /// Answers a question with Yes (true) or No.
    std::function<bool(const QString& question)> OnConfirm;

    /// The six tables, in the order they are read.
    std::vector<TStaticSet*> Tables();

    /// Reads every section; the loaded rows are the unchanged state.
    void LoadData(IConfigStore& store);
    bool Loaded() const { return m_loaded; }

    /// Writes every table with pending updates, all in one transaction, and only then takes the
    /// updates as done. On failure the store and the pending updates stay as they were.
    /// Pending edits must have been posted.
    void Apply(IConfigStore& store);
    /// The sections that Apply would write, in the order it writes them.
    std::vector<int> PendingSections();

    /// The type of the entry's object; null when it has none or it cannot be found.
    Variant EntryObjectType() const;

private:
    struct TTable {
        TStaticSet* set;
        int section;
        int nextId = 1;
    };

    void DefineFields();
    void DefineEvents();
    void LoadTable(IConfigStore& store, TTable& table);
    Ref<IStream> Pack(TStaticSet& set) const;
    void Posting(TTable& table);
    void SetEntryPosition();
    void DeleteObject();
    void DeletePlace();

    std::vector<TTable> m_tables;
    bool m_loading = false;
    bool m_loaded = false;
};

/// Runs `work` with every record of a detail table shown, then follows its master again.
void WithAllRecords(TStaticSet& set, const std::function<void()>& work);

} // namespace tessara::tuneedit
