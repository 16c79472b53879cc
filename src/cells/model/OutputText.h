#pragma once

#include "cells/model/Cell.h"

namespace tessara::cells {

/// The value written out by the cell's output type, mask and format, with runs when the format
/// takes the fonts of the cells it names. The raw value when any of that fails.
TRichText OutputText(TCell& cell, TCell* context);

} // namespace tessara::cells
