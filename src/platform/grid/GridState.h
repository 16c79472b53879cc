#pragma once

#include <QString>

namespace tessara {

class TCoolGrid;

/// What the user has arranged in a grid, as one line of text.
QString GridState(const TCoolGrid& grid);
void ApplyGridState(TCoolGrid& grid, const QString& state);

} // namespace tessara
