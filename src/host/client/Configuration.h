#pragma once

#include "platform/api/HostServices.h"

#include <map>

/// What the host reads of its configuration: workplaces, their pages, the objects that pages show
/// and the entries that place them.
namespace tessara::host {

/// The numbered sections of the configuration store that the host itself reads or seeds.
namespace HostSection {
enum : int {
    WorkPlaces = 1,
    Pages = 2,
    Objects = 3,
    Places = 6,
    Entries = 7,
    AutoLoad = 8,
    PageReports = 9,
    InterfaceFields = 27 ///< the fields of the interface objects: Cls, Name
};
}

/// Object types; sections and visible objects have a place on a page.
namespace ObjectType {
enum : int { Module, Section, Report, Visible, Invisible };
}

struct TWorkplace {
    int Id = 0;
    QString Name;
    int OrderNum = 0;
};

struct TPage {
    int Id = 0;
    QString Name;
    int Workplace = 0;
    int MapId = 0;
    bool OnlyAdmin = false;
    int OrderNum = 0;
};

struct TConfigObject {
    int Id = 0;
    QString Guid;
    QString Name;
    int Type = ObjectType::Section;
    QString Cls;
};

struct TPageEntry {
    int Id = 0;
    int Page = 0;
    int Position = 0;
    int Object = 0;
    QString Parameter;
    QString ReportName;
};

/// One report or group heading that a page's script-report object shows.
struct TPageReport {
    int Report = 0; ///< negative for a group
    QString Name;
    int OrderBy = 0;
};

class THostConfiguration {
public:
    /// A section that cannot be read raises.
    static THostConfiguration Read(IConfigStore& store);

    /// By OrderNum, then ID.
    const std::vector<TWorkplace>& Workplaces() const { return m_workplaces; }
    /// By OrderNum, then ID.
    std::vector<TPage> PagesOf(int workplace) const;
    const TPage* FindPage(int page) const;
    const TConfigObject* FindObject(int object) const;
    /// By Position, then ID.
    std::vector<TPageEntry> EntriesOf(int page) const;
    /// The entries whose objects have a place on the page, in order.
    std::vector<std::pair<TPageEntry, TConfigObject>> PlacedOn(int page) const;

private:
    std::vector<TWorkplace> m_workplaces;
    std::vector<TPage> m_pages;
    std::map<int, TConfigObject> m_objects;
    std::vector<TPageEntry> m_entries;
};

/// The reports that section 9 lays on a page, by their order.
std::vector<TPageReport> ReadPageReports(IConfigStore& store, int page);

} // namespace tessara::host
