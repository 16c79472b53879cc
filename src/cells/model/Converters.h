#pragma once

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

} // namespace tessara::cells
