#pragma once

#include "columnedit/model/AuditInfo.h"
#include "platform/api/ReportTemplates.h"

#include <QHash>

#include <memory>
#include <vector>

namespace tessara::reportadmin {

/// One page of a template as the administrator's tools see it.
struct TTemplatePage {
    /// The page's table description; the first page of a derived template has the overlay's.
    Ref<ITableInfoX> table;
    /// The table descriptions of the page's queries, in order.
    std::vector<Ref<ITableInfoX>> queries;
    /// The names of the page's strata, in order.
    QStringList sections;
};

/// What one template file holds for the tools: its pages and its version row.
struct TTemplateContent {
    /// The collection that was read: for a derived template, its base.
    Ref<IZorTemplates> templates;
    std::vector<TTemplatePage> pages;
    /// The collection's version values: build date `CurrentVersionDate`, version
    /// `CurrentVersion`, last-change version `UpdateVersion`, its build time `UpdateVersionDate`
    /// and change date `UpdateDate`.
    columnedit::TVersionInfo version;

    /// The algorithm names of the first page's table description only.
    QStringList TableAlgorithms() const;
    /// The algorithm names of the first page's table description and of its queries, the first
    /// page being what a report shows.
    QStringList ReportAlgorithms() const;
    /// The algorithm names of every page's table description and queries.
    QStringList Algorithms() const;
    /// The stratum names of every page.
    QStringList Sections() const;
};

/// Opens template references below the template root, the one way that every tool reads them.
///
/// A derived template (".cld") is read as the base template that it names, which lies beside it,
/// with the columns of its "TableInfo" laid over those of the base's first page. What was read,
/// and what could not be, is kept for the reader's life: make one reader for each operation, so
/// that a template used by many reports is read once and a changed file is read again next time.
/// Every list is sorted ignoring case and holds no repeats.
class TTemplateReader {
public:
    explicit TTemplateReader(QString root);
    ~TTemplateReader();

    const QString& Root() const { return m_root; }

    /// The template that `reference` names below the root (a leading "..\" stands for the root).
    /// Raises for a reference outside the root, and with the reader's message when the file
    /// cannot be read; a failure raises the same again on the next call.
    const TTemplateContent& Open(const QString& reference);
    /// The same for a file given by its path.
    const TTemplateContent& OpenFile(const QString& path);

private:
    struct TEntry;
    std::unique_ptr<TEntry> Read(const QString& path);
    Ref<IZorTemplates> LoadCollection(const QString& path);

    QString m_root;
    QHash<QString, std::shared_ptr<TEntry>> m_cache;
};

} // namespace tessara::reportadmin
