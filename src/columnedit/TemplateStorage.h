#pragma once

#include "framework/model/MultiFactory.h"
#include "platform/api/TemplateStorage.h"
#include "platform/ui/FileDialogs.h"

namespace tessara::columnedit {

/// The one cache of column-settings templates of a process. An entry is read again when the
/// dates of its file or of any file that it links, at any depth, change.
class TTemplateStorage : public Automates<TMultiObject, ITemplateStorage> {
public:
    TTemplateStorage();

    Ref<IZorTemplate> GetTemplate(const QString& fileName, bool showWarnings) override;
    QString SelectSource(TxSourceTypes type, const QString& oldValue) override;

    /// The sum of the modification times of the files, in seconds; missing files add nothing.
    static qint64 FileDates(const QStringList& files);

private:
    Ref<IZorTemplates> m_cache;
    TFileDialog m_openDialog;
};

} // namespace tessara::columnedit
