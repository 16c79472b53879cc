#include "cells/tabells/Program.h"

#include "cells/model/FileFilters.h"

namespace tessara::cells {

TProgramInfo TabellsProgram() {
    TProgramInfo info{u"Tabells"_s, u"Редактор отчетов"_s, u"x-office-spreadsheet"_s, {}};
    for (const TFilterEntry& entry : BuildFileFilters({}, {}).Open)
        info.fileTypes.push_back({entry.Extension, entry.Description});
    return info;
}

} // namespace tessara::cells
