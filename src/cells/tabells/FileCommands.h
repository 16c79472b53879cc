#pragma once

#include "cells/model/FileFilters.h"
#include "platform/core/Text.h"
#include "platform/ui/FileDialogs.h"

#include <QStringList>

class QAction;
class QMenu;

namespace tessara::cells {

/// The window state of the program's forms and dialogs.
inline const QString FormsKey = QStringLiteral("Tabells\\Forms");
/// Where the dialogs that choose a cell's picture keep their folder.
inline const QString PictureDialogKey = QStringLiteral("Tabells\\Forms\\PictureDialog");
/// The pictures a cell takes: bitmaps, icons and Windows metafiles.
inline const QString PictureFilter =
    QStringLiteral("Все рисунки|*.bmp;*.ico;*.emf;*.wmf|Точечные рисунки|*.bmp|Значки|*.ico|"
                   "Расширенные метафайлы|*.emf|Метафайлы|*.wmf");

class TDocumentWindow;
class TTabellsWindow;

/// The File menu: documents made, opened, saved and closed, and the list of recent files.
class TFileCommands {
public:
    explicit TFileCommands(TTabellsWindow& main);

    QAction* mi_Create;
    QAction* mi_OpenFile;
    QAction* mi_SaveFile;
    QAction* mi_SaveFileAs;
    QAction* mi_Close;
    QAction* mi_CloseAll;
    QAction* mi_AppClose;

    /// Fills the File menu, with the print commands before Exit; the recent files follow.
    void FillMenu(QMenu& menu, const QList<QAction*>& printing = {});
    void EnableForDocuments(bool hasDocuments);

    void CreateClick();
    void OpenFileClick();
    void SaveFileClick();
    /// Answers whether the document was saved.
    bool SaveFileAsClick();
    void CloseAllClick();

    /// Saves the document to its own file, or asks for a name when it has none. Answers whether
    /// it was saved; false when the user cancelled.
    bool Save(TDocumentWindow& document);
    bool SaveAs(TDocumentWindow& document);
    /// Saves the active document under the name, which it takes.
    void SaveDocumentAs(const QString& fileName);
    /// Writes the document as a spreadsheet book through the outside SheetCarrier object.
    static void ExportToSheetCarrier(TDocumentWindow& document, const QString& fileName);
    /// Asks "Заменить файл ...?" for a file that exists.
    static bool ConfirmOverwrite(const QString& fileName);

    const TFileFilters& Filters() const { return m_filters; }
    /// Where a file dialog starts, with a separator at its end: the active document's folder,
    /// else that of the dialog's last file; empty leaves it to the dialog.
    QString StartFolder(const QString& lastFile) const;
    /// The folder that a document's file lies in, that of its package for one read from a
    /// package; empty for a new document outside a package.
    QString FolderOf(const TDocumentWindow& document) const;
    TFileDialog& OpenDialog() { return dl_OpenFile; }
    TFileDialog& SaveDialog() { return dl_SaveFile; }
    QString DefaultFile = u"Документ"_s;

    /// Files that were open and have been closed, the last first.
    const QStringList& RecentFiles() const { return m_recent; }
    void SetRecentFiles(const QStringList& files);
    void AddRecentFile(const QString& fileName);
    void RemoveRecentFile(const QString& fileName);
    void RebuildRecentMenu();
    static constexpr int RecentMaximum = 9;

private:
    TTabellsWindow& m_main;
    TFileFilters m_filters;
    TFileDialog dl_OpenFile;
    TFileDialog dl_SaveFile;
    QStringList m_recent;
    QMenu* m_menu = nullptr;
    int m_fixedItems = 0;
};

} // namespace tessara::cells
