#pragma once

#include <QString>

#include <optional>

namespace tessara {

/// The colour, 0x00BBGGRR, that an identifier such as "clRed" names, ignoring case. A colour of
/// the desktop, such as "clWindow", is its index with the highest bit set.
std::optional<int> IdentToColor(QStringView name);

} // namespace tessara
