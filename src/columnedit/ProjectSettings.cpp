#include "columnedit/ProjectSettings.h"

#include "columnedit/model/ClmTemplate.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/api/HostQueryManager.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"

#include <QDir>

namespace tessara::columnedit {
namespace {

const QString ModuleName = u"ZorEdit.ini"_s;
const QString DefaultProjectName = u"Зеп"_s;

} // namespace

TProjectSettings::TProjectSettings(TEditorModes& modes) : m_modes(modes) {
    m_modes.project = DefaultProjectName;
}

void TProjectSettings::SetIniFileName(const QString& value) {
    m_iniFileName = value;
}

QString TProjectSettings::Project() const {
    return m_project.isEmpty() ? DefaultProject() : m_project;
}

void TProjectSettings::SetProject(const QString& value) {
    m_project =
        SameText(value, u"Кестор,Зеп"_s) || value.trimmed().isEmpty() ? DefaultProject() : value;
    m_modes.project = m_project;
    const std::optional<QString> stored = LoadModuleIni(ModuleName).Find(u"Projects", m_project);
    if (!stored) {
        SetMapperGUID(CLASS_DereferenceMapper);
        return;
    }
    const std::optional<Guid> guid = Guid::FromString(stored->trimmed());
    if (!guid)
        throw Exception(u"Неверный идентификатор класса разыменовки проекта \"%1\": %2"_s.arg(
                            m_project, *stored),
                        HResult::InvalidArgument);
    SetMapperGUID(*guid);
}

QString TProjectSettings::DefaultProject() {
    return DefaultProjectName;
}

QString TProjectSettings::EnabledProjects() const {
    QStringList projects = LoadModuleIni(ModuleName).ReadSection(u"Projects");
    projects << u"Кестор,Зеп"_s;
    return ToCommaText(projects);
}

QString TProjectSettings::EnabledEvents(const QString& project) const {
    TIniFile settings = LoadModuleIni(u"TemplateEditor.ini"_s);
    if (!m_iniFileName.isEmpty()) {
        TIniFile own = TIniFile::Load(m_iniFileName);
        if (!own.ReadSection(project + u".Params"_s).isEmpty())
            settings = std::move(own);
    }
    return ToCommaText(settings.ReadSection(project + u".Params"_s));
}

TProjectSettings::~TProjectSettings() {
    DropMapper();
}

void TProjectSettings::SetMapperGUID(const Guid& value) {
    m_mapperGuid = value;
    DropMapper();
}

void TProjectSettings::DropMapper() {
    if (const Ref<IServiceClient> client = As<IServiceClient>(m_mapper))
        client->SetServiceProvider(nullptr);
    m_mapper = nullptr;
    m_mapperTried = false;
}

Ref<IDereferenceMapper> TProjectSettings::Mapper(const Ref<IUnknown>& services) {
    if (!m_mapper && !m_mapperTried) {
        m_mapperTried = true;
        try {
            const Guid guid = m_mapperGuid.IsNull() ? CLASS_DereferenceMapper : m_mapperGuid;
            m_mapper = As<IDereferenceMapper>(CreateObject(guid));
            if (const Ref<IServiceClient> client = As<IServiceClient>(m_mapper))
                if (services && As<IQueryManager>(services))
                    client->SetServiceProvider(services);
        } catch (const std::exception&) {
            m_mapper = nullptr;
        }
    }
    return m_mapper;
}

Ref<IDereferenceDialog> TProjectSettings::DereferenceDialog() {
    if (!m_dereferenceDialog) {
        try {
            m_dereferenceDialog = As<IDereferenceDialog>(CreateObject(CLASS_DereferenceDialog));
        } catch (const std::exception& error) {
            throw Exception(u"Не удалось получить диалог разыменовки\r\n"_s +
                            QString::fromUtf8(error.what()));
        }
        if (!m_dereferenceDialog)
            throw Exception(u"Не удалось получить диалог разыменовки\r\n"_s);
    }
    return m_dereferenceDialog;
}

Ref<IZorStorage> TProjectSettings::Styles() {
    if (!m_styles && !m_stylesTried) {
        m_stylesTried = true;
        try {
            m_styles = CreateObject<IZorStorage>(CLSID_StylesStorage);
        } catch (const std::exception&) {
            m_styles = nullptr;
        }
    }
    return m_styles;
}

// Relative folders are kept against the installed settings file, which stays where it is
// whether or not the user has a copy of their own.
QString TProjectSettings::ModuleIniPath() const {
    return DataFolder() + u'/' + ModuleName;
}

QString TProjectSettings::ClmTemplatePath() const {
    const QString stored = LoadModuleIni(ModuleName).ReadString(u"TemplatePaths", Project());
    // A relative folder is looked for beside the settings, not in the current folder.
    if (DirectoryExists(ResolvePath(ModuleIniPath(), stored)))
        return stored;
    const QString report =
        LoadModuleIni(u"Workplace.ini"_s).ReadString(u"ReportOptions", u"ReportPath");
    return DirectoryExists(report) ? report : stored;
}

void TProjectSettings::SetClmTemplatePath(const QString& value) {
    const QString project = Project();
    UpdateModuleIni(ModuleName,
                    [&](TIniFile& ini) { ini.WriteString(u"TemplatePaths"_s, project, value); });
}

QString TProjectSettings::RealClmTemplatePath() const {
    const QString ini = ModuleIniPath();
    QString folder = ResolvePath(ini, ClmTemplatePath());
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return ResolvePath(ini, folder);
}

void TProjectSettings::SetRealClmTemplatePath(const QString& value) {
    const QDir base(ExtractFilePath(ModuleIniPath()));
    SetClmTemplatePath(QDir::toNativeSeparators(base.relativeFilePath(NativePath(value))));
}

TIniFile TProjectSettings::EditorSettings() const {
    // A host's own settings file holds the events of its projects; without one, or without the
    // project's events in it, the installed defaults serve.
    const QString section = Project() + u".Params"_s;
    if (!m_iniFileName.isEmpty()) {
        TIniFile own = TIniFile::Load(m_iniFileName);
        if (!own.ReadSection(section).isEmpty())
            return own;
    }
    return LoadModuleIni(u"TemplateEditor.ini"_s);
}

} // namespace tessara::columnedit
