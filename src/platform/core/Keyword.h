#pragma once

#include <QString>

namespace tessara {

/// Whether `entry`, in upper case, is the keyword that the installed Tessara.ini holds under
/// `setting` in section "Keywords". While that is missing or blank, every entry is refused.
bool IsUnlockKeyword(const QString& setting, const QString& entry);

} // namespace tessara
