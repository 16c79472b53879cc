#pragma once

#include "columnedit/model/ColumnList.h"

/// What the columns take from the column-settings template when it is read again.
namespace tessara::columnedit {

struct TSourceRefresh {
    const TEnabledProperties& enabled;
    QString project;
    /// The template's style for formula and script columns that have none.
    QString scriptStyle;
    /// A column's automatic size was taken from its source field.
    std::function<void(const Variant& autoSize, int col)> autoSizeChanged;
};

/// Gives each column, whatever the filter, what its source field now says: a formula or script
/// column without a style the template's one; a column of type "Поле" that names a source field
/// the interface names, sizes, masks, value type, dereference codes, note and algorithm of that
/// field, each as far as its property is enabled.
void TakeSourceSettings(TColumnList& columns, const Ref<ITableInfoX>& source,
                        const TSourceRefresh& how);

} // namespace tessara::columnedit
