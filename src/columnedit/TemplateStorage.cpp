#include "columnedit/TemplateStorage.h"

#include "columnedit/LayerClm.h"
#include "columnedit/model/ClmTemplate.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace tessara::columnedit {

TTemplateStorage::TTemplateStorage()
    : m_cache(CreateObject<IZorTemplates>(
          CLSID_Templates,
          u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s)) {
    m_openDialog.title = u"Укажите файл с настройками колонок"_s;
    m_openDialog.filter = u"Основной шаблон (*.clm)|*.clm"_s;
    m_openDialog.defaultExt = u"*.clm"_s;
}

TTemplateStorage::~TTemplateStorage() = default;

qint64 TTemplateStorage::FileDates(const QStringList& files) {
    qint64 sum = 0;
    for (const QString& file : files) {
        const QFileInfo info(NativePath(file));
        if (info.isFile() && info.isReadable())
            sum += info.lastModified().toSecsSinceEpoch();
    }
    return sum;
}

Ref<IZorTemplate> TTemplateStorage::GetTemplate(const QString& fileName, bool showWarnings) {
    Ref<IZorTemplate> entry;
    QStringList files{fileName};
    qint64 storedDate = -1;
    for (const Ref<IZorTemplate>& cached : m_cache->Items()) {
        const Ref<IVariables> named = cached->Properties();
        if (!SameText(named->Value(u"@FileName"_s).ToString(), fileName))
            continue;
        entry = cached;
        storedDate = named->Value(u"@FileDate"_s).ToInt64();
        files = QStringList{fileName} + FromCommaText(named->Value(u"@FileNames"_s).ToString());
    }
    const bool fresh = !entry;
    if (fresh)
        entry = m_cache->Add();
    const Ref<IVariables> named = entry->Properties();
    QString alias;
    if (IsLayerSource(fileName, &alias)) {
        // Layers are read on every request; an unknown layer leaves the entry empty.
        entry->TableInfo()->Clear();
        Layers().LoadTemplate(entry, alias);
        named->SetValue(u"@FileDate"_s, 0);
        named->SetValue(u"@FileName"_s, fileName);
        return entry;
    }
    if (fresh || FileDates(files) != storedDate) {
        TClmTemplate clm;
        clm.OnWarning = [](const QString& text) { ShowWarning(text); };
        clm.LoadFromFile(fileName, showWarnings);
        entry->TableInfo()->Assign(clm.Fields());
        entry->Parameters()->Assign(clm.Parameters());
        // Every linked file of every depth, so that a change anywhere below is seen.
        const QStringList linked = clm.ReadFiles().mid(1);
        named->SetValue(u"@FileDate"_s, FileDates(QStringList{fileName} + linked));
        named->SetValue(u"@FileName"_s, fileName);
        named->SetValue(u"@FileNames"_s, ToCommaText(linked));
    }
    return entry;
}

TLayerClm& TTemplateStorage::Layers() {
    if (!m_layers)
        m_layers = std::make_unique<TLayerClm>();
    return *m_layers;
}

QString TTemplateStorage::SelectSource(TxSourceTypes type, const QString& oldValue) {
    return SelectSourceIn(type, oldValue, {});
}

QString TTemplateStorage::SelectSourceIn(TxSourceTypes type, const QString& oldValue,
                                         const QString& folder) {
    if (type == txsLayer)
        return Layers().SelectLayer(oldValue);
    if (type != txsFile)
        return oldValue;
    // The dialog opens in the caller's folder; a caller without one gets the folder of the last
    // choice, whoever made it.
    TFileDialog dialog = m_openDialog;
    if (DirectoryExists(folder)) {
        dialog.fileName.clear();
        dialog.initialDir = folder;
    }
    const QStringList files = dialog.OpenSeveral();
    if (files.isEmpty())
        return oldValue;
    m_openDialog = dialog;
    QString result;
    for (const QString& file : files)
        result += ExtractFileName(file) + u"\r\n"_s;
    return result;
}

} // namespace tessara::columnedit
