#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>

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

/// Gives a new window `size`, at most nine tenths of its screen, and then what it kept under
/// `key` from its last run: its placement, its splitters, the split of the settings inspector
/// and the recent files, whose menu it fills. The saver belongs to the window, which saves
/// through it when it closes.
TFormSaver& RestoreWindowState(QWidget& window, QSize size, const QString& key,
                               TObjectInspector& inspector, TRecentFiles& recent);

/// Sets the tab order part after part, as the parts stand on the screen: each part's focusable
/// widgets keep their order among themselves. A control that makes its widgets as it goes is
/// ordered again after it made them.
void OrderTabs(std::initializer_list<QWidget*> parts);

/// "Общие настройки" (`params`, a toggle) shows the settings panel where it stands, docked or
/// floating in `window`, or hides it.
void ToggleParamsPanel(const QAction& params, QWidget* panel, TTmplParamsDlg& window);

} // namespace tessara::templates
