#pragma once

#include "platform/core/IniFile.h"

#include <functional>

/// Where the suite's files are. A build tree is laid out like an installation. Folder names
/// come without a trailing separator.
namespace tessara {

/// The running program's file, and its folder.
QString ProgramPath();
QString ProgramFolder();
/// The file of one of the suite's programs, such as "ExecUlx".
QString SuiteProgram(const QString& name);
QString LibraryFolder();
/// Installed defaults, samples and help; never written.
QString DataFolder();
/// Lets a test stand in for the installation; an empty name restores it.
void SetDataFolder(const QString& folder);

/// The user's own folders, created on demand.
QString UserConfigFolder();
QString UserDataFolder();

/// A module's ini file, such as "ZorEdit.ini", or the one at an absolute path. Each section of
/// the user's copy replaces the installed one. What cannot be read is logged and counts as empty.
TIniFile LoadModuleIni(const QString& name);
/// Lets `change` edit the merged file and keeps the sections it altered in the user's copy.
/// Programs that do so at once take turns, so none loses its change.
void UpdateModuleIni(const QString& name, const std::function<void(TIniFile&)>& change);

/// The logon name and the machine's name.
QString UserName();
QString ComputerName();
/// The version of the build, such as "1.0.0".
QString SuiteVersion();

} // namespace tessara
