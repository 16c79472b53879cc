#pragma once

#include "platform/core/Text.h"
#include "platform/ui/FileDialogs.h"

class QAction;

namespace tessara::cells {

class TDocumentWindow;
class TTabellsWindow;

/// The package of the main window: its open documents saved together in one .pcl file.
class TPackageCommands {
public:
    explicit TPackageCommands(TTabellsWindow& main);

    QAction* mi_OpenPackage;
    QAction* mi_SaveAsPackage;
    QAction* sb_SavePackage;

    void EnableForDocuments(bool hasDocuments);
    /// The package commands are offered only with that option.
    void ShowCommands(bool shown);

    /// Closes the documents first, each asking for its changes, then opens one window for each
    /// entry. A damaged package raises; the windows read before the damage stay open.
    void OpenPackage(const QString& fileName);
    /// Writes every document window, the active one first. Only a complete file replaces the
    /// old one, and only then do the documents lose their folders and their modified marks.
    void SavePackage(const QString& fileName);
    void OpenPackageClick();
    void SaveAsPackageClick();
    void SavePackageClick();

    /// Asks whether to save a changed package; false when the user cancels.
    bool AskSavePackage();
    bool IsPackageModified() const;
    /// The last window closed.
    void Forget();

    /// A document of a package has a name without folder. Before its first save replaces a file
    /// of that name, the user is asked. False when the save is not to go ahead.
    static bool ConfirmPackageSave(TDocumentWindow& document);

    const QString& PackageFileName() const { return m_fileName; }
    int PackageDocumentCount() const { return m_count; }
    QString DefaultPack = u"Пакет"_s;

private:
    void Remember(const QString& fileName, int count);

    TTabellsWindow& m_main;
    TFileDialog m_dialog;
    QString m_fileName;
    int m_count = 0;
};

} // namespace tessara::cells
