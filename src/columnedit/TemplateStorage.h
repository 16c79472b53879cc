#pragma once

#include "framework/model/MultiFactory.h"
#include "platform/api/TemplateStorage.h"
#include "platform/ui/FileDialogs.h"

namespace tessara::columnedit {

class TLayerClm;

/// The one cache of column-settings templates of a process. An entry is read again when the
/// dates of its file or of any file that it links, at any depth, change.
class TTemplateStorage : public Automates<TMultiObject, ITemplateStorage> {
public:
    TTemplateStorage();
    ~TTemplateStorage() override;

    Ref<IZorTemplate> GetTemplate(const QString& fileName, bool showWarnings) override;
    QString SelectSource(TxSourceTypes type, const QString& oldValue) override;
    QString SelectSourceIn(TxSourceTypes type, const QString& oldValue,
                           const QString& folder) override;

    /// The sum of the modification times of the files, in seconds; missing files add nothing.
    static qint64 FileDates(const QStringList& files);

private:
    /// Made on first need.
    TLayerClm& Layers();

    Ref<IZorTemplates> m_cache;
    std::unique_ptr<TLayerClm> m_layers;
    TFileDialog m_openDialog;
};

} // namespace tessara::columnedit
