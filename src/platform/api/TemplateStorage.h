#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/api/ZorEditorTypes.h"

namespace tessara {

inline constexpr Guid CLASS_TemplateStorage = "{3F7A9C02-8D24-4B6E-A153-2E9C47D0B8F6}";

/// The column-settings templates of a process, read once and read again when a file changes.
/// One object serves every editor of the process.
class ITemplateStorage : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3F7A9D03-8D24-4B6E-A153-2E9C47D0B8F6}";
    static const TInterfaceInfo& Members();

    /// A clm file, or "@@Source.clm:" and the alias of a database layer. The answer is shared:
    /// callers copy what they change.
    virtual Ref<IZorTemplate> GetTemplate(const QString& fileName, bool showWarnings) = 0;
    /// Lets the user choose files or a layer; `oldValue` when cancelled.
    virtual QString SelectSource(TxSourceTypes type, const QString& oldValue) = 0;
    /// As `SelectSource`, with the file dialog opened in `folder` when that exists: the chosen
    /// names come without folders, so an editor passes the folder that it looks for them in.
    virtual QString SelectSourceIn(TxSourceTypes type, const QString& oldValue,
                                   const QString& folder) = 0;
};

} // namespace tessara
