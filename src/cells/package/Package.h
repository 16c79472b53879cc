#pragma once

#include "cells/model/CellDocument.h"

#include <QRect>

#include <span>

/// Package files (.pcl): several cell documents in one file, each with a name and the place of
/// its window. The main window, the report's resources and the preview all read and write them
/// through these two routines.
///
/// Layout, little-endian: the signature 69 06 24 00, a 32-bit count, then for each document a
/// 32-bit name length, the name in Windows-1251, the window's left, top, width and height as
/// 32-bit numbers, and the document's own stream. A document ends where its reader stops.
namespace tessara::cells {

struct TPackageEntry {
    /// A file name without folder: the reader drops any folder part, as the writer does.
    QString Name;
    QRect Window;
};

struct TPackageItem {
    TPackageEntry Entry;
    TCellDocument* Document = nullptr;
};

/// The window that the report engine gives its resources.
constexpr QRect ResourceWindow(0, 0, 500, 700);

/// Reads the package in `bytes`. For each entry `open` returns the document that it goes into,
/// and `read`, when given, is called once that document has been read whole. A wrong signature
/// raises "Файл несоответствует формату" before `open` is ever called; a damaged length or a
/// document that cannot be read raises with its position and stops the reading, leaving the
/// documents read before it as they are. Answers the number of entries.
int ReadPackage(const QByteArray& bytes,
                const std::function<TCellDocument&(const TPackageEntry&)>& open,
                const std::function<void()>& read = {});

/// The bytes of a package. Raises for a name that Windows-1251 cannot hold.
QByteArray PackageBytes(std::span<const TPackageItem> items);

/// Writes the package whole, replacing the file only once the new one is complete. The modified
/// marks are left to the caller, to clear after success.
void WritePackage(const QString& fileName, std::span<const TPackageItem> items,
                  const SaveOptions& options = {});

} // namespace tessara::cells
