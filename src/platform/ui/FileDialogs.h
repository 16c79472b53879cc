#pragma once

#include <QStringList>

#include <functional>

namespace tessara {

/// Asks for files. Kept as a member, it opens where the user last chose one.
struct TFileDialog {
    QString title;
    /// Pairs of description and patterns: "Шаблоны (*.sts)|*.sts|Все файлы (*.*)|*.*".
    QString filter;
    /// Added to a name without one; "sts", ".sts" or "*.sts". When saving under a filter of one
    /// other extension, that one is added.
    QString defaultExt;
    /// The proposed name, and afterwards the chosen one.
    QString fileName;
    /// Where to start when `fileName` names no folder. Without it the dialog starts in the folder
    /// of the document that the user works on (the window file path of the active window or of
    /// its document area's current window), else where it was last used (`lastFolder`, then
    /// `stateKey`), else in the user's documents folder.
    QString initialDir;
    /// The folder of the file last chosen through this dialog.
    QString lastFolder;
    /// The settings key under which the dialog keeps the folder it was last used in, from one
    /// run to the next: its window's state key and its own name, say
    /// "Software\tovena\Tessara\Creator\OpenDialog". Empty keeps nothing.
    QString stateKey;
    /// Counted from 1; afterwards the filter that the user chose.
    int filterIndex = 1;
    /// Clear it when the caller asks its own question.
    bool confirmOverwrite = true;
    /// When set, choosing another file type while saving gives the typed name this extension
    /// (with its dot) in place of its own; an empty answer drops the extension.
    std::function<QString(int filterIndex)> extensionOfFilter;

    /// Each answers nothing when cancelled.
    QString Open();
    QStringList OpenSeveral();
    QString Save();
};

/// The file of the document that the user works on, as file dialogs start beside it: the window
/// file path of the active window, of its document area's current window, or of a shown window of
/// the program. Empty when there is none.
QString CurrentDocumentFile();

/// Empty when cancelled.
QString BrowseFolder(const QString& title, const QString& initialDir = {});

} // namespace tessara
