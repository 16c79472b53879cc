#pragma once

#include <QByteArray>
#include <QString>

namespace tessara {

/// The whole file; raises EFileError with its name and the reason.
QByteArray ReadFile(const QString& path);

struct SaveOptions {
    /// Set only after the user agreed to replace a read-only file. The new file is writable.
    bool replaceReadOnly = false;
    /// When not empty, the file being replaced stays available under this name.
    QString backupPath;
    /// False for example files that a program writes for a new user: the new file still replaces
    /// the old one whole, but the save does not wait for the disk, so a crash may leave it empty.
    bool waitForDisk = true;
};

/// The one routine that writes files. Afterwards the file holds either all of `bytes` or, with
/// EFileError raised, what it held before. Permissions and symbolic links are kept.
void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});

/// Whether a regular file has exactly this name.
bool FileExists(const QString& path);
/// An existing file that may not be written or has no write bit at all.
bool IsReadOnlyFile(const QString& path);
/// Creates the folder with its parents, or raises EFileError.
void ForceDirectories(const QString& folder);

/// The path with "/" for every "\".
QString NativePath(QString path);
/// Where a stored name leads: relative to `baseFolder`, each step looked up exactly and then
/// ignoring case. The steps that do not exist stay as written.
QString LocatePath(const QString& stored, const QString& baseFolder = {});

/// These read both separators and never touch the disk.
QString ExtractFileName(const QString& path);
/// The folder with its trailing separator; empty for a bare name.
QString ExtractFilePath(const QString& path);
/// The extension with its dot; empty when there is none.
QString ExtractFileExt(const QString& path);
QString ChangeFileExt(const QString& path, const QString& extension);

} // namespace tessara
