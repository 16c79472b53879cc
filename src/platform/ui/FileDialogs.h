#pragma once

#include <QStringList>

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
    /// Where to start when `fileName` names no folder.
    QString initialDir;
    /// Counted from 1; afterwards the filter that the user chose.
    int filterIndex = 1;
    /// Clear it when the caller asks its own question.
    bool confirmOverwrite = true;

    /// Each answers nothing when cancelled.
    QString Open();
    QStringList OpenSeveral();
    QString Save();
};

/// Empty when cancelled.
QString BrowseFolder(const QString& title, const QString& initialDir = {});

} // namespace tessara
