#include "host/client/Configuration.h"

#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

#include <algorithm>

namespace tessara::host {
namespace {

/// Reads a section into its own table; a field that the table lacks reads as empty.
class TSectionReader {
public:
    TSectionReader(IConfigStore& store, int section) {
        UnPackStoredData(store.ReadSection(section, -1)->Data(), m_table);
    }

    template <class Row>
    void ForEach(Row row) {
        if (m_table.FieldCount() == 0)
            return;
        for (m_table.First(); !m_table.Eof(); m_table.Next())
            row();
    }

    int Int(const QString& name) const {
        const TField* field = m_table.FindField(name);
        return field ? field->AsInteger() : 0;
    }
    bool Bool(const QString& name) const {
        const TField* field = m_table.FindField(name);
        return field && field->AsBoolean();
    }
    QString Text(const QString& name) const {
        const TField* field = m_table.FindField(name);
        return field ? field->AsString() : QString();
    }

private:
    TStaticSet m_table;
};

} // namespace

THostConfiguration THostConfiguration::Read(IConfigStore& store) {
    THostConfiguration config;
    TSectionReader workplaces(store, HostSection::WorkPlaces);
    workplaces.ForEach([&] {
        config.m_workplaces.push_back(
            {workplaces.Int(u"ID"_s), workplaces.Text(u"Name"_s), workplaces.Int(u"OrderNum"_s)});
    });
    std::ranges::stable_sort(config.m_workplaces, {}, [](const TWorkplace& each) {
        return std::pair{each.OrderNum, each.Id};
    });

    TSectionReader pages(store, HostSection::Pages);
    pages.ForEach([&] {
        config.m_pages.push_back({pages.Int(u"ID"_s), pages.Text(u"Name"_s),
                                  pages.Int(u"RecordIndex"_s), pages.Int(u"MapID"_s),
                                  pages.Bool(u"OnlyAdmin"_s), pages.Int(u"OrderNum"_s)});
    });
    std::ranges::stable_sort(config.m_pages, {}, [](const TPage& each) {
        return std::pair{each.OrderNum, each.Id};
    });

    TSectionReader objects(store, HostSection::Objects);
    objects.ForEach([&] {
        const int id = objects.Int(u"ID"_s);
        config.m_objects[id] = {id, objects.Text(u"Guid"_s), objects.Text(u"Name"_s),
                                objects.Int(u"Type"_s), objects.Text(u"Cls"_s)};
    });

    TSectionReader entries(store, HostSection::Entries);
    entries.ForEach([&] {
        config.m_entries.push_back({entries.Int(u"ID"_s), entries.Int(u"RecordIndex"_s),
                                    entries.Int(u"Position"_s), entries.Int(u"ObjectID"_s),
                                    entries.Text(u"Parameter"_s), entries.Text(u"ReportName"_s)});
    });
    std::ranges::stable_sort(config.m_entries, {}, [](const TPageEntry& each) {
        return std::pair{each.Position, each.Id};
    });
    return config;
}

std::vector<TPage> THostConfiguration::PagesOf(int workplace) const {
    std::vector<TPage> pages;
    std::ranges::copy_if(m_pages, std::back_inserter(pages),
                         [&](const TPage& each) { return each.Workplace == workplace; });
    return pages;
}

const TPage* THostConfiguration::FindPage(int page) const {
    const auto found = std::ranges::find(m_pages, page, &TPage::Id);
    return found == m_pages.end() ? nullptr : &*found;
}

const TConfigObject* THostConfiguration::FindObject(int object) const {
    const auto found = m_objects.find(object);
    return found == m_objects.end() ? nullptr : &found->second;
}

std::vector<TPageEntry> THostConfiguration::EntriesOf(int page) const {
    std::vector<TPageEntry> entries;
    std::ranges::copy_if(m_entries, std::back_inserter(entries),
                         [&](const TPageEntry& each) { return each.Page == page; });
    return entries;
}

std::vector<std::pair<TPageEntry, TConfigObject>> THostConfiguration::PlacedOn(int page) const {
    std::vector<std::pair<TPageEntry, TConfigObject>> placed;
    for (const TPageEntry& entry : EntriesOf(page))
        if (const TConfigObject* object = FindObject(entry.Object))
            if (object->Type == ObjectType::Section || object->Type == ObjectType::Visible)
                placed.emplace_back(entry, *object);
    return placed;
}

std::vector<TPageReport> ReadPageReports(IConfigStore& store, int page) {
    std::vector<TPageReport> reports;
    TSectionReader rows(store, HostSection::PageReports);
    rows.ForEach([&] {
        if (rows.Int(u"RPRT_PAGE"_s) == page)
            reports.push_back({rows.Int(u"RPRT_REPORT"_s), rows.Text(u"RPRT_NAME"_s),
                               rows.Int(u"RPRT_ORDERBY"_s)});
    });
    std::ranges::stable_sort(reports, {}, &TPageReport::OrderBy);
    return reports;
}

} // namespace tessara::host
