#pragma once

#include <QStringList>

namespace tessara::viewer {

/// Shows the packed table file named by the first argument through the viewer library's export,
/// and answers the export's result: 0 once shown, 1 for a missing file, another value when the
/// file could not be shown.
int ShowDstProgram(const QStringList& arguments);

} // namespace tessara::viewer
