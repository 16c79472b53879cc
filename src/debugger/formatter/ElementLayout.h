#pragma once

#include "debugger/formatter/FormatLanguage.h"

namespace tessara::debugger {

/// The same tokens with the blanks, line breaks and indentation that their classes ask for.
/// `elements` runs from BOF to EOF.
TTextElements LayOut(const TFormatLanguage& language, const TTextElements& elements);

} // namespace tessara::debugger
