#pragma once

#include "platform/api/ReportAdm.h"
#include "platform/api/SectionClasses.h"
#include "plugins/wpzepadm/Pathers.h"
#include "plugins/wpzepadm/ZepContainer.h"

#include <vector>

namespace tessara::wpzepadm {

/// One call on the embedded administrator's automation.
struct TAdminCall {
    enum TMember { HideFields, SetOptions, HideColumns, ItemName, Filter, DefaultExt, PathButton };
    TMember Member;
    Variant Value;
};

/// How a section sets the administrator up for its template kind.
struct TAdminSetup {
    std::vector<TAdminCall> Configure;
    QString Mask;
    QString UserMask;
};

/// Makes the calls in order.
void Replay(IReportAdm& admin, const std::vector<TAdminCall>& calls);

/// The set-ups of the six template kinds.
const TAdminSetup& ReportsSetup();
const TAdminSetup& DocsSetup();
const TAdminSetup& CtrlSetup();
const TAdminSetup& ImportSetup();
const TAdminSetup& ExportSetup();
const TAdminSetup& GenSetup();

/// The report administrator embedded and set up for report templates; the administrator works
/// with the host's own path manager.
class TZepRevAdm : public TZepContainerObj {
public:
    static constexpr Guid ClassId = CLASS_ZepRevAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepRevAdm";

    TZepRevAdm() : TZepRevAdm(u"TZepRevAdm"_s, ReportsSetup()) {}

protected:
    TZepRevAdm(QString className, const TAdminSetup& setup);

    Guid GetControlClassID() const override { return CLASS_axRevAdm; }
    void Init(const Variant& params) override;
    virtual void ConfigureAdmin(IReportAdm& admin);
    virtual void SetAdminMasks(IReportAdm& admin);

private:
    const TAdminSetup& m_setup;
};

/// The administrator set up for one template kind, with a pather of that kind in front of the
/// host's path manager. The pather is made on the administrator's first request for it.
class TZepDocsAdm : public TZepRevAdm {
public:
    static constexpr Guid ClassId = CLASS_ZepDocsAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepDocsAdm";

    TZepDocsAdm() : TZepDocsAdm(u"TZepDocsAdm"_s, DocsSetup(), DocsPatherCodes()) {}

    /// The path manager is always the pather: the host's own never reaches the administrator.
    void* QueryProjectInterface(const Guid& iid) override;
    /// Null until the administrator asked for a path manager.
    const Ref<IPathManager>& Pather() const { return m_pather; }

protected:
    TZepDocsAdm(QString className, const TAdminSetup& setup, const TPatherCodes& codes);

    virtual Ref<IPathManager> CreatePather();
    void Done(const Variant& params) override;

private:
    IPathManager& GetPather();

    const TPatherCodes& m_codes;
    Ref<IPathManager> m_pather;
};

/// Control templates.
class TZepCtrlAdm : public TZepDocsAdm {
public:
    static constexpr Guid ClassId = CLASS_ZepCtrlAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepCtrlAdm";
    TZepCtrlAdm() : TZepDocsAdm(u"TZepCtrlAdm"_s, CtrlSetup(), CtrlPatherCodes()) {}
};

/// Import templates.
class TZepImportAdm : public TZepDocsAdm {
public:
    static constexpr Guid ClassId = CLASS_ZepImportAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepImportAdm";
    TZepImportAdm() : TZepDocsAdm(u"TZepImportAdm"_s, ImportSetup(), ImportPatherCodes()) {}
};

/// Export templates.
class TZepExportAdm : public TZepDocsAdm {
public:
    static constexpr Guid ClassId = CLASS_ZepExportAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepExportAdm";
    TZepExportAdm() : TZepDocsAdm(u"TZepExportAdm"_s, ExportSetup(), ExportPatherCodes()) {}
};

/// Data-generation templates.
class TZepGenAdm : public TZepDocsAdm {
public:
    static constexpr Guid ClassId = CLASS_ZepGenAdm;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepGenAdm";
    TZepGenAdm() : TZepDocsAdm(u"TZepGenAdm"_s, GenSetup(), GenPatherCodes()) {}
};

} // namespace tessara::wpzepadm
