#pragma once

#include "columnedit/EditorContext.h"
#include "columnedit/model/AuditInfo.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"

/// The tab "История": the version of the template and who opened and saved it.
namespace tessara::columnedit {

class TAuditTab {
public:
    explicit TAuditTab(TEditorContext& context);

    QWidget* Page() const { return m_page; }
    TStaticSet& Records() { return ssAudit; }

    /// Reads the version and the history; this opening is added unless an administrator opens.
    void Load(const Ref<IZorProperties>& page, bool admin);
    /// Writes them back and renews this session's entry.
    void Save(const Ref<IZorProperties>& page, bool admin);

private:
    TEditorContext& m_context;
    TStaticSet ssAudit;
    TObjectInspector* oiVersion;
    TCoolGrid* cgAudit;
    QWidget* m_page;
    TVersionInfo m_version;
    QString m_auditText;
};

} // namespace tessara::columnedit
