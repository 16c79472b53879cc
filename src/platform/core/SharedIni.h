#pragma once

#include "platform/core/IniFile.h"

#include <functional>

/// Ini files that several programs read and write at once.
namespace tessara {

/// A file that cannot be read is logged and counts as empty.
TIniFile LoadIniOrEmpty(const QString& path);

/// Reads, changes and writes the file while the other programs wait; answers the new content.
TIniFile UpdateSharedIni(const QString& path, const std::function<void(TIniFile&)>& change);

} // namespace tessara
