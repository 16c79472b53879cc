#pragma once

#include "platform/core/Files.h"

#include <QFile>
#include <QTemporaryDir>

namespace tessara::fuzz {

/// Lays one input out as the files of a folder, for readers that open files by name and find
/// others beside them: the input up to `mark` becomes the file `main`, and what follows the mark,
/// when there is one, the file `other`. The folder lives as long as the process.
class TFileInput {
public:
    TFileInput(QByteArrayView input, QByteArrayView mark, const QString& main,
               const QString& other) {
        const qsizetype at = input.indexOf(mark);
        SaveFile(Path(main), at < 0 ? input : input.first(at));
        if (at < 0)
            QFile::remove(Path(other));
        else
            SaveFile(Path(other), input.sliced(at + mark.size()));
    }

    static QString Path(const QString& name) {
        static const QTemporaryDir folder;
        return folder.filePath(name);
    }
};

} // namespace tessara::fuzz
