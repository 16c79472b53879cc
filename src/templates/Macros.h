#pragma once

#include "platform/api/ReportValues.h"

#include <QStringList>

/// Macros: Ulx scripts that act on the open template, run by the script executor on a temporary
/// copy of it, which the editor reads back afterwards.
namespace tessara::templates {

/// "Ulx/Расширения <program>/", below the program's folder.
QString MacroFolder();
/// The program's folder with the macro folder, made when it is missing.
QString MacroFolderPath();
/// The macro list: "<program>.xml" in the macro folder; the bare name when the folder cannot be
/// made.
QString MacroListFileName();
/// "kittmpNN.kit" in `folder`: the first number from 0 whose file does not exist.
QString MacroCopyName(const QString& folder);
/// The name of `chosen` below `folder`, with its subfolders. Raises when it lies elsewhere.
QString MacroNameInFolder(const QString& chosen, const QString& folder);
/// `name` with the extension ".ulx", replacing any other.
QString MacroFileWithExtension(const QString& name);
/// The executor: the one the setting names, else ExecUlx beside the program.
QString MacroExecutor();
/// What a macro opened for editing starts with.
QString MacroSkeleton();

/// The macro buttons, as the list file keeps them.
class TMacroList {
public:
    TMacroList();

    const Ref<IVariables>& Variables() const { return m_variables; }
    /// A missing file gives an empty list; so does one that cannot be read, which is then kept
    /// from being overwritten until the user confirms the list.
    void Load(const QString& fileName);
    /// Writes the list unless the file is read-only. Without `confirmed` (at the program's end)
    /// a list whose file could not be read is not written.
    void Save(const QString& fileName, bool confirmed);
    bool LoadFailed() const { return m_loadFailed; }

private:
    Ref<IVariables> m_variables;
    bool m_loadFailed = false;
};

/// What a macro run needs of the main window.
class IMacroTemplate {
public:
    virtual QString TemplateFileName() const = 0;
    virtual bool TemplateModified() const = 0;
    /// Saves the template to its own file.
    virtual void SaveTemplate() = 0;
    /// Writes the template to `copy`, leaving its modified mark as it was.
    virtual void WriteCopy(const QString& copy) = 0;
    /// Takes the template back from `copy` and marks it modified.
    virtual void ReadCopy(const QString& copy) = 0;

protected:
    ~IMacroTemplate() = default;
};

enum class TMacroMode { Run, Debug, Edit };

/// Runs the macro `macroFile` (relative to the macro folder) on a copy of the template, and in
/// Run and Debug mode waits for the executor and reads the copy back. Without `main` (another
/// window than the program's main window) no copy is made. The copy is deleted in every case.
/// While it waits the windows are painted, but take no input and do not close.
void RunMacro(IMacroTemplate* main, const QString& macroFile, TMacroMode mode);
/// Whether a macro runs and the editor waits for it: nothing may change its template meanwhile.
bool MacroRunning();

/// The executor's arguments: the macro, the copy, the switch when there is one.
QStringList MacroArguments(const QString& macroPath, const QString& copy, TMacroMode mode);

} // namespace tessara::templates
