#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace tessara {
class TFormSaver;
class TObjectInspector;
} // namespace tessara

/// What a window that edits one template file does alike in every such editor: its caption,
/// the question before its template goes, and the state it keeps between runs.
namespace tessara::templates {

class TRecentFiles;
class TTmplParamsDlg;

/// The window's caption: the file's name, or `title` while the template has none, and "*"
/// while it has unsaved changes.
QString ModifiedCaption(const QString& title, const QString& fileName, bool modified);

/// "Сохранить изменения в шаблоне?" before the template goes: Yes runs `save` and lets it go
/// only when that wrote the file, No lets it go, Cancel keeps it.
bool QuerySaveChanges(const std::function<bool()>& save);

/// The window's own part of its stored state: the split of the settings inspector and the
/// recent files. The window loads the saver once both exist.
void KeepSplitAndRecent(TFormSaver& saver, TObjectInspector& inspector, TRecentFiles& recent);

/// "Общие настройки" (`params`, a toggle) shows the settings panel where it stands, docked or
/// floating in `window`, or hides it.
void ToggleParamsPanel(const QAction& params, QWidget* panel, TTmplParamsDlg& window);

} // namespace tessara::templates
