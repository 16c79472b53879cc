#pragma once

#include "columnedit/model/SectionStreams.h"
#include "platform/api/HostServices.h"
#include "reportadmin/model/Holding.h"
#include "reportadmin/model/ReportCodes.h"

#include <vector>

/// The host's report configuration as the administrator edits it: the stored table keyed by
/// identifier, turned into base reports and their sub-reports, both with cached updates.
namespace tessara::reportadmin {

/// Changes of report identifiers: old and new.
using TIdPairs = std::vector<std::pair<int, int>>;

class TReportConfig {
public:
    TReportConfig();
    Q_DISABLE_COPY_MOVE(TReportConfig)

    /// The stored table: open only while it is loaded, applied or read.
    TStaticSet ssReports;
    TStaticSet ssCaption;
    TStaticSet ssDetail;
    TDataSource dsCaption;
    TDataSource dsDetail;

    const QString& UserMask() const { return m_userMask; }
    void SetUserMask(const QString& mask) { m_userMask = mask; }
    const QString& CodeMask() const { return m_codeMask; }
    /// Also the edit mask of the base reports' code.
    void SetCodeMask(const QString& mask);
    bool IsSystem(qint64 code) const { return IsSystemCode(code, m_userMask); }

    /// Reads the stored table from stream 0 of the path manager; an absent stream is an empty
    /// configuration. Damage raises and leaves the stored table closed.
    void Load(IPathManager& paths, const columnedit::TLoadProgress& progress = {});
    /// Builds the two report tables from the stored one; their rows are the unchanged state.
    void Build();
    /// Whether there are edits that were not applied.
    bool UpdatesPending() const;
    /// Posts what is being edited and writes every change into the stored configuration: all
    /// removals first, then the changed and new records, with each sub-report's options made from
    /// its base. On success the tables are built again from what was saved, and the changes of
    /// identifiers are answered; on failure the host keeps its configuration and the edits stay.
    TIdPairs Apply(IPathManager& paths);
    void Cancel();
    void Close();

    /// Set while sub-reports are pasted in bulk: a new one then takes nothing from its base.
    bool BulkInsert = false;

    /// Whether a cell of the current record may be edited: `tag` is its column's option bit and
    /// `enabledColumn` marks "Доступен".
    bool CanModifyCell(const TStaticSet& set, int tag, bool enabledColumn) const;
    /// Gives every base report and sub-report whose `Generation` is `from` (ignoring case) the
    /// name `to`, empty to clear it, as pending edits; answers how many records changed.
    int ReplaceGeneration(const QString& from, const QString& to);
    /// The sub-codes used under a base code, shown or not, deleted ones left out.
    std::set<int> SubCodesOf(qint64 code) const;

private:
    void DefineFields();
    void DefineRules();
    void CaptionPosting();
    void DetailPosting();
    void DetailNew();
    void CaptionDeleting();

    QString m_userMask = DefaultUserMask;
    QString m_codeMask = DefaultCodeMask;
    bool m_building = false;
};

/// The stored fields, in the order of the stored table.
extern const QStringList StoredFields;

} // namespace tessara::reportadmin
