#include "platform/ulx/Program.h"

namespace tessara::ulx {

const TSymbol* TProgram::Find(const QString& name, const TRoutine& routine) const {
    for (const TScope* scope :
         {&routine.Scope, &Main.Scope, &Library.Names(), &Externals, &Library.Types()}) {
        if (const TSymbol* symbol = scope->Find(name))
            return symbol;
    }
    return nullptr;
}

const TRoutine& TProgram::RoutineAt(const TModule& module, int line) const {
    for (const TRoutine& function : Functions) {
        const TPlace& place = function.Place;
        if (place.Module == &module && line >= place.Line && line <= function.EndLine)
            return function;
    }
    return Main;
}

} // namespace tessara::ulx
