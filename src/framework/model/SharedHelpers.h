#pragma once

#include "platform/data/Field.h"

namespace tessara {

/// Whether no other stored record, shown or not, has the current record's values in all these
/// fields. String fields ignore letter case. No event runs and the cursor stays. With `counts`,
/// only the records for which it holds are compared.
bool IsRecordUnique(const std::vector<const TField*>& fieldList,
                    const std::function<bool()>& counts = {});

/// Breaks a line with CR LF after blanks and tabs, so that lines hold at most `maxCol` characters
/// where that is possible. Text in quotes is not broken.
QString WrapText(const QString& line, int maxCol);

/// Shows an object in the viewer of script objects, until the user closes that. Null shows nothing.
void ShowInDebugViewer(const Ref<IUnknown>& object);

} // namespace tessara
