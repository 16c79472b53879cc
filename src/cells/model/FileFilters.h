#pragma once

#include "cells/model/Converters.h"
#include "platform/core/Text.h"

#include <QList>

namespace tessara::cells {

/// What a save entry of the file dialog writes.
enum class TSaveKind { Document, Package, Converter, SheetCarrier };

struct TFilterEntry {
    QString Description;
    QString Extension; ///< with its dot
    TSaveKind Kind = TSaveKind::Document;
    int Converter = -1; ///< the index in the converter list, for TSaveKind::Converter
};

/// The file types of the open and save dialogs. Entries are counted from 1, as dialogs count
/// them; each save entry knows what it writes, whatever its place.
struct TFileFilters {
    QList<TFilterEntry> Open;
    QList<TFilterEntry> Save;
    /// The list that the entries of TSaveKind::Converter point into.
    std::vector<TConverter> Converters;

    QString OpenFilter() const;
    QString SaveFilter() const;
    /// The extension of a save entry; empty for an index that has none.
    QString ExtensionOfFilter(int index) const;
    const TFilterEntry* SaveEntry(int index) const;
    /// Writes the document through the converter of a save entry of TSaveKind::Converter.
    void Export(const TFilterEntry& entry, ICell& root, const QString& fileName) const;
};

/// Documents, then packages, then the converters that import (open) or export (save). Save
/// entries of the kinds missing from `saveKinds` are left out, so that every entry shown leads
/// somewhere.
TFileFilters BuildFileFilters(const std::vector<TConverter>& converters,
                              const QList<TSaveKind>& saveKinds);

/// The name with the extension of the chosen save entry in place of its own; empty stays empty.
QString FixSaveExtension(const QString& name, const TFileFilters& filters, int index);

/// The name of the previous version: ".cll" gives ".~cl", ".pcl" gives ".~pc".
QString BackupFileName(const QString& fileName);

} // namespace tessara::cells
