#include "platform/core/Files.h"

#include "platform/core/Errors.h"
#include "platform/core/Excerpt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessara {
namespace {

constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

QString Reason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return u"файл или папка не существует"_s;
    case EACCES:
    case EPERM:
        return u"нет доступа"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case EISDIR:
        return u"это папка"_s;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return u"недостаточно места на диске"_s;
    case ENAMETOOLONG:
        return u"слишком длинное имя"_s;
    default:
        return u"ошибка ввода-вывода %1"_s.arg(error);
    }
}

[[noreturn]] void RaiseCannotRead(const QString& path, const QString& reason) {
    throw EFileError(u"Не удалось прочитать файл \"%1\": %2"_s.arg(Excerpt(path), reason));
}

[[noreturn]] void RaiseCannotSave(const QString& path, const QString& reason) {
    throw EFileError(u"Не удалось сохранить файл \"%1\": %2"_s.arg(Excerpt(path), reason));
}

/// The start of the names of the new files written for `target`: hidden, and the same for every
/// save of that file, so that one save can find what a killed one left.
QByteArray PendingPrefix(const QByteArray& target) {
    const QByteArray name = target.sliced(target.lastIndexOf('/') + 1);
    return ".save-" + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().first(12) +
           '-';
}

/// Removes the new files of earlier saves of the same target that no process writes any more: a
/// writer holds a lock on its file until it is gone, and a killed one has let go of it.
void RemoveStaleFiles(const QByteArray& folder, const QByteArray& prefix) {
    DIR* const listing = ::opendir(folder);
    if (!listing)
        return;
    const auto closer = qScopeGuard([&] { ::closedir(listing); });
    while (const dirent* entry = ::readdir(listing)) {
        if (!QByteArrayView(entry->d_name).startsWith(prefix))
            continue;
        const int file = ::openat(::dirfd(listing), entry->d_name,
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        struct stat status {};
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(file, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        ::close(file);
    }
}

/// A new file beside its target. It takes the target's place when committed, or else vanishes.
/// Its errors name `shownAs`: a backup copy that cannot be written fails the save of its document.
class TPendingFile {
public:
    explicit TPendingFile(const QString& path, const QString& shownAs = {})
        : m_path(shownAs.isEmpty() ? path : shownAs),
          m_target(QFile::encodeName(FollowLinks(path))),
          m_folder(QFile::encodeName(QFileInfo(FollowLinks(path)).absolutePath())),
          m_prefix(PendingPrefix(m_target)),
          m_name(m_folder + '/' + m_prefix +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 36)) {
        RemoveStaleFiles(m_folder, m_prefix);
        m_file = ::open(m_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        Check(m_file >= 0);
        // The lock lives on its own descriptor, past the closing of the written one.
        m_lock = ::dup(m_file);
        if (m_lock >= 0)
            ::flock(m_lock, LOCK_EX);
    }
    Q_DISABLE_COPY_MOVE(TPendingFile)

    ~TPendingFile() {
        if (m_file >= 0)
            ::close(m_file);
        ::unlink(m_name);
        if (m_lock >= 0)
            ::close(m_lock);
    }

    /// As far as the user and the file system allow.
    void TakeAccessOf(const QString& model) const {
        struct stat status {};
        if (::stat(QFile::encodeName(model), &status) != 0)
            return;
        if (::fchown(m_file, status.st_uid, status.st_gid) != 0)
            std::ignore = ::fchown(m_file, -1, status.st_gid);
        ::fchmod(m_file, (status.st_mode & ACCESSPERMS) | S_IWUSR);
    }

    void Write(QByteArrayView bytes, bool waitForDisk) {
        while (!bytes.isEmpty()) {
            const ssize_t written = ::write(m_file, bytes.data(), bytes.size());
            Check(written > 0 || errno == EINTR);
            bytes = bytes.sliced(std::max<ssize_t>(written, 0));
        }
        Check(!waitForDisk || ::fsync(m_file) == 0);
        Check(::close(std::exchange(m_file, -1)) == 0);
    }

    void Commit(bool waitForDisk) const {
        Check(::rename(m_name, m_target) == 0);
        if (!waitForDisk)
            return;
        if (const int folder = ::open(m_folder, O_RDONLY | O_CLOEXEC); folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    static QString FollowLinks(const QString& path) {
        const QString real = QFileInfo(path).canonicalFilePath();
        return real.isEmpty() ? path : real;
    }

    void Check(bool succeeded) const {
        if (!succeeded)
            RaiseCannotSave(m_path, Reason(errno));
    }

    QString m_path;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_prefix;
    QByteArray m_name;
    int m_file = -1;
    int m_lock = -1;
};

void BackUp(const QString& path, const QString& backupPath) {
    TPendingFile backup(backupPath, path);
    backup.TakeAccessOf(path);
    backup.Write(ReadFile(path), true);
    backup.Commit(true);
}

QString LocateStep(const QDir& folder, const QString& name) {
    if (folder.exists(name))
        return name;
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden)) {
        if (SameText(entry, name))
            return entry;
    }
    return name;
}

qsizetype NameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}

} // namespace

QByteArray ReadFile(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        RaiseCannotRead(path, Reason(errno));
    const auto closer = qScopeGuard([&] { ::close(descriptor); });
    QFile file;
    if (!FileExists(path) || !file.open(descriptor, QIODevice::ReadOnly))
        RaiseCannotRead(path, u"это не файл"_s);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        RaiseCannotRead(path, Reason(errno));
    return bytes;
}

void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options) {
    if (QFileInfo::exists(path) && !FileExists(path))
        RaiseCannotSave(path, u"это не файл"_s);
    if (!options.replaceReadOnly && IsReadOnlyFile(path))
        RaiseCannotSave(path, u"файл доступен только для чтения"_s);
    TPendingFile file(path);
    file.TakeAccessOf(path);
    file.Write(bytes, options.waitForDisk);
    if (!options.backupPath.isEmpty() && FileExists(path))
        BackUp(path, options.backupPath);
    file.Commit(options.waitForDisk);
}

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool IsReadOnlyFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    return ::stat(name, &status) == 0 && (!(status.st_mode & WriteBits) || ::access(name, W_OK));
}

void ForceDirectories(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw EFileError(u"Не удалось создать папку \"%1\""_s.arg(folder));
}

QString NativePath(QString path) {
    return path.replace(u'\\', u'/');
}

QString LocatePath(const QString& stored, const QString& baseFolder) {
    if (stored.isEmpty())
        return {};
    const QString path = QDir(NativePath(baseFolder)).absoluteFilePath(NativePath(stored));
    if (QFileInfo::exists(path))
        return QDir::cleanPath(path);
    QString found;
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts))
        found += u'/' + LocateStep(QDir(found + u'/'), step);
    return QDir::cleanPath(found);
}

QString ExtractFileName(const QString& path) {
    return path.sliced(NameStart(path));
}

QString ExtractFilePath(const QString& path) {
    return path.first(NameStart(path));
}

QString ExtractFileExt(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= NameStart(path) ? path.sliced(dot) : QString();
}

QString ChangeFileExt(const QString& path, const QString& extension) {
    return path.chopped(ExtractFileExt(path).size()) + extension;
}

} // namespace tessara
