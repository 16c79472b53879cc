#pragma once

#include "platform/api/ZorEditor.h"

#include <functional>

class QWidget;

namespace tessara::templates {

/// A new column-set editor control; raises when ZorEdit cannot make one.
Ref<IZorEditor> CreateZorEditor();

/// What the clm commands need of the page window that owns them.
struct TClmPage {
    std::function<Ref<IZorEditor>()> control;
    /// The page's clm source: file names one on each line, "@@Default.clm", or a layer.
    std::function<QString()> source;
    std::function<void(const QString&)> setSource;
    /// The template file, beside which the sources are also looked for.
    std::function<QString()> templateFileName;
    /// The project shown in the page's options; empty when none is chosen.
    std::function<QString()> project;
    std::function<bool(int warning)> warningEnabled;

    // Where an editor differs from the others.

    /// The error for a page without column settings.
    QString noSourceText = QStringLiteral("Файл настроек не задан");
    /// Refresh reads the settings on its own, without the template file and with warnings on,
    /// rather than as the control's first request does.
    bool refreshAlone = false;
    /// Runs after a refresh, such as to mark the page modified.
    std::function<void()> refreshed;
    /// The first request of the control reads the settings whether or not a project is chosen.
    bool readWithoutProject = false;
    /// Chooses the folder of the project's clm files in place of ChooseClmFolder.
    std::function<void(const Ref<IZorEditor>&)> choosePath;
    /// Shows a notice in place of ShowMessageBox, such as under a title of the editor's own.
    std::function<void(const QString&)> showMessage;
};

/// The commands about a page's column settings (clm sources), for any window that shows a page
/// in the column-set editor.
class TClmCommands {
public:
    explicit TClmCommands(TClmPage page) : m_page(std::move(page)) {}

    /// Reads the column settings anew.
    void Refresh();
    /// Lets the user choose another source of the kind, then reads it. Cancelling keeps the old.
    void SetSource(TxSourceTypes type);
    /// Shows the files that the source stands for.
    void ShowClmFileName();
    /// Opens the source files in their editor program.
    void LoadClm();
    /// Edits the list of source files; reads them anew when the lines changed.
    void EditClmSource();
    /// Chooses the folder of the project's clm files.
    void SetPath();
    /// The control asks for the settings: they are read once until the next Refresh.
    void BeforeReadCLMTemplate();

    bool ClmRead() const { return m_clmRead; }
    /// A new page is shown: its settings are read at the control's next request.
    void ForgetClmRead() { m_clmRead = false; }

private:
    void RequireSource() const;

    TClmPage m_page;
    bool m_clmRead = false;
};

/// The settings file of the program, which names the events of each project.
QString ProgramIniFileName();

/// Shows the folder dialog on the control's clm folder and stores the folder chosen.
void ChooseClmFolder(const Ref<IZorEditor>& control);

/// Edits a page's list of clm files in "Редактор набора файлов настроек". A layer source comes
/// back unchanged without a window; an empty list comes back as "@@Default.clm".
QString EditClmSourceList(const QString& source);

} // namespace tessara::templates
