#pragma once

#include "platform/ui/FileTypes.h"

namespace tessara::cells {

/// What the desktop is told about Tabells: its file types bear the names its file dialogs show.
TProgramInfo TabellsProgram();

} // namespace tessara::cells
