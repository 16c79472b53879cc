#pragma once

#include "reportadmin/model/AdminUtils.h"

namespace tessara::reportadmin {

/// Runs the script, or with `checkShift` and Shift held down opens it instead.
int RunScriptShiftAware(IUlxScriptExecutor& executor, const Ref<IUnknown>& object,
                        const Variant& arguments, bool checkShift);

} // namespace tessara::reportadmin
