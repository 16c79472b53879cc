#pragma once

#include "platform/api/Cells.h"

#include <QString>

#include <vector>

namespace tessara::cells {

/// A library that reads or writes documents in another format.
struct TConverter {
    QString Description;
    QString Extension; ///< without the dot
    QString Library;
    QString ImportProc;
    QString ExportProc;
};

/// The converters of the settings key Software\Tabells\FileFormats, where each value is
/// named by the description and lists the other four fields.
std::vector<TConverter> LoadConverterList();

/// Writes the document of `root` into the file through the converter's library, which is loaded
/// for the call only. Raises when the library or its procedure cannot be found, or the procedure
/// fails.
void ExportByConverter(const TConverter& converter, ICell& root, const QString& fileName);

} // namespace tessara::cells
