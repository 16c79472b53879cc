#pragma once

#include "platform/api/ModalTranslation.h"

namespace tessara::templates {

/// What a page hands to the host's column-settings dialog besides its columns.
struct TColumnsDialogInput {
    bool hideData = false;
    QString filter;
    QString preFilter;
};

/// The host's column-settings dialog on the page's `table`, which first takes the hide-data flag
/// and the two filters. The dialog object is made at the first call and kept in `dialog`.
/// Answers the settled new column set, or null when the user cancelled.
Ref<ITableInfoX> RunColumnsDialog(Ref<IModalTranslation>& dialog, const Ref<ITableInfoX>& table,
                                  const Ref<IUnknown>& mapper, const TColumnsDialogInput& input);

} // namespace tessara::templates
