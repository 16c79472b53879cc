#pragma once

#include "debugger/formatter/FormatLanguage.h"

namespace tessara::debugger {

/// Splits a text into elements, from BOF to EOF. Only its line breaks change: they become CR LF.
TTextElements ReadElements(const TFormatLanguage& language, const QString& text);

} // namespace tessara::debugger
