#include "reportadmin/InfoPageCommands.h"

#include "platform/api/ScriptProperties.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/ui/Guard.h"
#include "reportadmin/HtmlViewer.h"
#include "reportadmin/ReportAdmin.h"
#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/InfoPages.h"
#include "reportadmin/model/TemplateReader.h"

#include <QAction>
#include <QDir>

namespace tessara::reportadmin {
namespace {

const QString TemplateMasks = u"*.Xlc;*.Xlm;*.Clx;*.Sts;*.tmf"_s;

/// The name of a template below the root as the version page shows it: "..\sub\x.xlc".
QString ShownName(const QString& root, const QString& path) {
    const QString relative = QDir(NativePath(root)).relativeFilePath(path);
    return u"..\\"_s + QString(relative).replace(u'/', u'\\');
}

} // namespace

TInfoPageCommands::TInfoPageCommands(TaxReportAdm& section) : m_section(section) {
    QObject::connect(section.tbVersionsInfo, &QAction::triggered, section.tbVersionsInfo,
                     [this] { Guard([&] { ShowVersionsInfo(); }); });
    QObject::connect(section.tbScriptsInfo, &QAction::triggered, section.tbScriptsInfo,
                     [this] { Guard([&] { ShowScriptsInfo(); }); });
}

void TInfoPageCommands::Loaded() {
    m_section.tbVersionsInfo->setEnabled(true);
    m_section.tbScriptsInfo->setEnabled(true);
}

void TInfoPageCommands::ShowVersionsInfo() {
    const QString& root = m_section.TemplateRoot();
    if (root.isEmpty())
        throw Exception(u"Не задан базовый путь к шаблонам"_s);
    QStringList files = ListFiles(NativePath(root), TemplateMasks, ListFlag::Recursive);
    std::ranges::sort(files, TextLess());
    TTemplateReader reader(root);
    QString page = VersionPageStart();
    {
        const TProgressDisplay progress(m_section.Paths(),
                                        u"Загрузка информации о версиях шаблонов"_s);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString name = ShownName(root, files[i]);
            try {
                const columnedit::TVersionInfo& version = reader.OpenFile(files[i]).version;
                page += VersionInfoRow(name, {version.currentVersionDate, version.currentVersion,
                                              version.updateVersion, version.updateVersionDate,
                                              version.updateDate});
            } catch (const std::exception& error) {
                page += VersionErrorRow(name, ErrorText(error));
            }
            progress.Percent(i, files.size());
        }
    }
    page += VersionPageEnd();
    TFHtmlViewer viewer(&m_section.Form());
    viewer.HtmlText = page;
    viewer.ShowModal();
}

void TInfoPageCommands::ShowScriptsInfo() {
    IPathManager& paths = m_section.Paths();
    const Ref<IRegistry> registry = As<IRegistry>(paths.GetObject(PathObject::Registry));
    const Ref<IScriptPropertyProvider> properties = As<IScriptPropertyProvider>(registry);
    if (!registry || !properties)
        return;
    // The section keeps its lists as data generation, algorithms, events.
    const auto& lists = m_section.m_scriptLists;
    for (const auto& list : lists)
        if (!list->Active())
            return;
    const std::vector<TScriptSource> sources{
        {paths.GetPath(PathCode::ScriptFolders), lists[1].get()},
        {paths.GetPath(PathCode::ScriptFolders + 1), lists[0].get()},
        {paths.GetPath(PathCode::ScriptFolders + 2), lists[2].get()},
    };
    TFHtmlViewer viewer(&m_section.Form());
    viewer.setWindowTitle(u"Информация о скриптах"_s);
    viewer.HtmlText = ScriptInfoPage(*registry->Key(), properties.Get(),
                                     paths.GetPath(PathCode::RegistryRoot), sources);
    viewer.ShowModal();
}

} // namespace tessara::reportadmin
