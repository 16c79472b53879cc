#pragma once

#include "platform/core/Text.h"

namespace tessara::reportadmin {

/// The comma parts of a settings value with `id` added or removed, in ascending numeric order
/// (text that is no number counts as 0), as comma text.
QString ChangeFormatList(const QString& value, const QString& id, bool present);
/// Whether `id` is one of the comma parts of `value`.
bool HasFormat(const QString& value, const QString& id);

} // namespace tessara::reportadmin
