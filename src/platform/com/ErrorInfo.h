#pragma once

#include "platform/core/Errors.h"

#include <functional>

/// Factories and exports answer with result codes; the text of a failure travels beside the code.
namespace tessara {

/// Runs `action`. An exception becomes its code, and its text is kept for OleCheck.
HResult Guarded(const std::function<void()>& action);
/// Raises for a failure, with the text that Guarded kept or else the code's standard one.
void OleCheck(HResult result);

} // namespace tessara
