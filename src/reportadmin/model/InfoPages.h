#pragma once

#include "platform/core/Variant.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace tessara {
class IRegistryKey;
class IRegistryNode;
class IScriptPropertyProvider;
class TStaticSet;
} // namespace tessara

/// The texts of the administrator's two information pages: the versions of the template files
/// and what the registry knows of the report scripts and of what they include.
namespace tessara::reportadmin {

/// Writes a value into a page: "&", "<", ">" and '"' as entities, and any character that
/// Windows-1251 lacks as a numeric reference, so that the page can be saved in that encoding.
/// Every value that a page shows goes through here.
QString HtmlValue(QStringView text);
/// The text, or "&nbsp;" when it is blank.
QString NbspIfBlank(const QString& text);
/// The text, or "&nbsp" when it is empty.
QString NbspIfEmpty(const QString& text);
/// A version text as a day number; 0 when it is empty or no date.
double VersionDate(const Variant& value);

/// A page as the viewer shows it. The pages write "&nbsp" without its semicolon,
/// `style={color:red}` and header cells outside a row, which a browser reads but the viewer would
/// show as text, ignore or stack; this copy has "&nbsp;", `style="color:red"` and the row.
QString DisplayHtml(const QString& page);
/// A page as a file: Windows-1251, with the charset named right after the opening `<html>` so
/// that a browser shows the Cyrillic, and a line break at the end.
QByteArray SavedHtml(const QString& page);

// The template version page

/// The version texts of one template, as the page's columns show them from the second on.
struct TTemplateVersion {
    QString buildDate;           ///< CurrentVersionDate
    QString version;             ///< CurrentVersion
    QString lastChangeVersion;   ///< UpdateVersion
    QString lastChangeBuildTime; ///< UpdateVersionDate
    QString changeDate;          ///< UpdateDate
};

/// One row: red when the template was built before its last change, green when it has no version.
QString VersionInfoRow(const QString& name, const TTemplateVersion& version);
/// The row of a template that could not be read.
QString VersionErrorRow(const QString& name, const QString& error);
/// The page around the rows.
QString VersionPageStart();
QString VersionPageEnd();

// The script page

/// The working table of one section of the script page, sorted by `Way`.
std::unique_ptr<TStaticSet> CreateScriptInfoTable();

/// How often each update time occurs, in thousandths of a day, in the order first seen.
class TUpdateHistogram {
public:
    void CountUpdateTime(double time);
    /// The time that occurs most often, the first one of a tie; 0 when none was counted.
    double Common() const;

private:
    std::vector<std::pair<double, int>> m_counts;
    QHash<qint64, size_t> m_index;
};

/// Walks scripts of the registry with all that they include, into the tables of a page.
class TScriptScan {
public:
    /// An include path that starts with "\\" lies below `registryRoot` + "\\Ресурсы". Without
    /// `properties` no script has a version or a matching checksum.
    TScriptScan(IRegistryKey& key, IScriptPropertyProvider* properties, const QString& registryRoot,
                TStaticSet& others, TStaticSet& libraries);
    ~TScriptScan();

    /// Adds each script that `names` lists in its field "Name" from `folder` to `target`; nothing
    /// when the list is closed.
    void ScanScriptList(const QString& folder, TStaticSet& target, const TStaticSet& names);
    /// Adds one script, then the scripts it includes into the libraries or the other scripts, and
    /// so on. A script that its table already holds is passed over, which ends include cycles.
    void ScanScript(TStaticSet& target, const QString& folder, const QString& name);

    TUpdateHistogram& Histogram() { return m_histogram; }

    /// The scripts that a script's text includes: folder and name of each directive of the form
    /// `включить "path";` whose path has a folder, in the order written.
    static std::vector<std::pair<QString, QString>> Includes(const QString& script,
                                                             const QString& registryRoot);

private:
    struct TFolder;
    struct TStep {
        TStaticSet* target;
        QString folder;
        QString name;
    };
    /// Adds one script and answers its text; nothing when it was passed over.
    std::optional<QString> Add(TStaticSet& target, const QString& folder, const QString& name);
    TFolder& Folder(const QString& folder);

    IRegistryKey& m_key;
    IScriptPropertyProvider* m_properties;
    QString m_registryRoot;
    TStaticSet& m_others;
    TStaticSet& m_libraries;
    TUpdateHistogram m_histogram;
    QHash<QString, std::shared_ptr<TFolder>> m_folders;
    /// The ways of each table, folded, to find a script that a table holds at once.
    QHash<const TStaticSet*, QSet<QString>> m_ways;
};

/// Appends one section of the script page: its title and a table of the scripts with their
/// version, author and times. A program whose checksum fails is red; one changed at another time
/// than `commonTime` (by more than 0.01 day) is green.
void AppendScriptTable(const TStaticSet& table, const QString& title, QString& page,
                       double commonTime);

/// The folders and lists of the three kinds of report scripts, in the page's order: algorithms,
/// data generation, events.
struct TScriptSource {
    QString folder;
    const TStaticSet* names;
};

/// The whole script page.
QString ScriptInfoPage(IRegistryKey& key, IScriptPropertyProvider* properties,
                       const QString& registryRoot, const std::vector<TScriptSource>& sources);

} // namespace tessara::reportadmin
