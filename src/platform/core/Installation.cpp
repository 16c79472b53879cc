#include "platform/core/Installation.h"

#include "platform/core/Files.h"
#include "platform/core/SharedIni.h"
#include "platform/core/Text.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

namespace tessara {
namespace {

QString dataFolderOverride;

QString Prefix() {
    return QDir::cleanPath(LibraryFolder() + u"/../.."_s);
}

QString UserFolder(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location) + u"/tessara"_s;
    QDir().mkpath(folder); // a failure shows when something is written there
    return folder;
}

TIniFile InstalledIni(const QString& name) {
    return LoadIniOrEmpty(LocatePath(name, DataFolder()));
}

void CopyChangedSections(const TIniFile& before, const TIniFile& after, TIniFile& target) {
    TIniFile changed = after;
    for (const QString& section : before.Sections()) {
        if (!after.SectionExists(section))
            changed.ClearSection(section);
        else if (after.ReadSectionValues(section) == before.ReadSectionValues(section))
            changed.EraseSection(section);
    }
    target.ReplaceSections(changed);
}

} // namespace

QString ProgramPath() {
    return QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
}

QString ProgramFolder() {
    return QFileInfo(ProgramPath()).absolutePath();
}

QString SuiteProgram(const QString& name) {
    return Prefix() + u"/bin/"_s + name;
}

QString LibraryFolder() {
    static const QString folder = [] {
        Dl_info library{};
        ::dladdr(&dataFolderOverride, &library);
        return QFileInfo(QFile::decodeName(library.dli_fname)).canonicalPath();
    }();
    return folder;
}

QString DataFolder() {
    return dataFolderOverride.isEmpty() ? Prefix() + u"/share/tessara"_s : dataFolderOverride;
}

void SetDataFolder(const QString& folder) {
    dataFolderOverride = folder;
}

QString UserConfigFolder() {
    return UserFolder(QStandardPaths::GenericConfigLocation);
}

QString UserDataFolder() {
    return UserFolder(QStandardPaths::GenericDataLocation);
}

TIniFile LoadModuleIni(const QString& name) {
    TIniFile ini = InstalledIni(name);
    ini.ReplaceSections(LoadIniOrEmpty(LocatePath(name, UserConfigFolder())));
    return ini;
}

void UpdateModuleIni(const QString& name, const std::function<void(TIniFile&)>& change) {
    UpdateSharedIni(LocatePath(name, UserConfigFolder()), [&](TIniFile& own) {
        TIniFile before = InstalledIni(name);
        before.ReplaceSections(own);
        TIniFile after = before;
        change(after);
        CopyChangedSections(before, after, own);
    });
}

QString UserName() {
    // The account of a process does not change, and looking it up reads the password file.
    static const QString name = [] {
        const passwd* user = ::getpwuid(::geteuid());
        return user ? QString::fromLocal8Bit(user->pw_name) : qEnvironmentVariable("USER");
    }();
    return name;
}

QString ComputerName() {
    return QSysInfo::machineHostName();
}

QString SuiteVersion() {
    return QStringLiteral(TESSARA_VERSION);
}

} // namespace tessara
