#include "reportadmin/ScriptRuns.h"

#include <QGuiApplication>

namespace tessara::reportadmin {

int RunScriptShiftAware(IUlxScriptExecutor& executor, const Ref<IUnknown>& object,
                        const Variant& arguments, bool checkShift) {
    const bool shift =
        checkShift && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    return RunScript(executor, object, arguments, !shift);
}

} // namespace tessara::reportadmin
