#pragma once

#include "platform/data/StaticSet.h"

#include <set>

namespace tessara::reportadmin {

class TaxReportAdm;

/// Writes report configurations as registry XML files, one file for each report, and with a
/// composite report the reports that it lists.
class TConfigExport {
public:
    explicit TConfigExport(TaxReportAdm& section);

    /// Exports the selected records of the base grid or, with `details`, of the sub-report grid.
    void Export(bool details);

private:
    /// Writes the record of `ssSave` under its identifier, then the reports its template lists.
    void ExportRecord(int id);

    TaxReportAdm& m_section;
    TStaticSet ssSave;
    QString m_folder;
    QString m_registryFolder;
    QString m_entryName;
    std::set<int> m_exported;
};

/// `path` with its prefix `from` replaced by `to`, when it is that prefix (ignoring case) or
/// starts with it followed by "\"; otherwise as it is.
QString ReplacePathPrefix(const QString& path, const QString& from, const QString& to);

} // namespace tessara::reportadmin
