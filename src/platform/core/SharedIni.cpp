#include "platform/core/SharedIni.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessara {

TIniFile LoadIniOrEmpty(const QString& path) {
    try {
        return TIniFile::Load(path);
    } catch (const EFileError& error) {
        AppLog().Error(error.Message());
        return {};
    }
}

TIniFile UpdateSharedIni(const QString& path, const std::function<void(TIniFile&)>& change) {
    // The folder carries the lock, since saving replaces the file. It ends with the process.
    const QString folder = QFileInfo(path).absolutePath();
    ForceDirectories(folder);
    const int lock = ::open(QFile::encodeName(folder), O_RDONLY | O_CLOEXEC);
    const auto unlock = qScopeGuard([&] { ::close(lock); });
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }

    TIniFile ini = TIniFile::Load(path);
    const QString before = ini.Text();
    change(ini);
    if (ini.Text() != before)
        ini.Save(path);
    return ini;
}

} // namespace tessara
