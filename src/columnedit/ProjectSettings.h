#pragma once

#include "columnedit/model/ColumnList.h"
#include "platform/api/Dereference.h"
#include "platform/core/IniFile.h"

/// The project that the control works for and what the settings say of it: the mapper class,
/// the events, the folder of the column-settings templates. Also the outside objects that are made
/// on first need: the mapper, the dereference dialog and the style storage.
namespace tessara::columnedit {

class TProjectSettings {
public:
    explicit TProjectSettings(TEditorModes& modes);
    ~TProjectSettings();
    TProjectSettings(const TProjectSettings&) = delete;
    TProjectSettings& operator=(const TProjectSettings&) = delete;

    /// The host's own settings file, which may name the events of its projects.
    void SetIniFileName(const QString& value);
    QString Project() const;
    /// Also selects the mapper class that the module settings give the project; an unreadable
    /// class identifier there is refused.
    void SetProject(const QString& value);
    static QString DefaultProject();
    /// The projects of the module settings and the default, as comma text.
    QString EnabledProjects() const;
    /// The events of a project, as comma text.
    QString EnabledEvents(const QString& project) const;
    /// The settings that name the events of the project.
    TIniFile EditorSettings() const;

    void SetMapperGUID(const Guid& value);
    /// Null when the mapper cannot be made. A new mapper is connected to `services` when they can
    /// give the server's queries at that moment.
    Ref<IDereferenceMapper> Mapper(const Ref<IUnknown>& services = {});
    /// Throws when the dialog cannot be made.
    Ref<IDereferenceDialog> DereferenceDialog();
    /// Null when the storage cannot be made.
    Ref<IZorStorage> Styles();

    /// The module settings file, against which relative folders are kept.
    QString ModuleIniPath() const;
    QString ClmTemplatePath() const;
    void SetClmTemplatePath(const QString& value);
    QString RealClmTemplatePath() const;
    void SetRealClmTemplatePath(const QString& value);

private:
    void DropMapper();

    TEditorModes& m_modes;
    QString m_project;
    QString m_iniFileName;
    Guid m_mapperGuid;
    Ref<IDereferenceMapper> m_mapper;
    bool m_mapperTried = false;
    Ref<IDereferenceDialog> m_dereferenceDialog;
    Ref<IZorStorage> m_styles;
    bool m_stylesTried = false;
};

} // namespace tessara::columnedit
