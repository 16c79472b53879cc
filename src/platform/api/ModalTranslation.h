#pragma once

#include "platform/api/ReportColumns.h"

namespace tessara {

/// The host's column-settings dialog: which columns a report shows and in what order, their
/// sorting and grouping, the two filters and whether the main data is hidden.
inline constexpr Guid CLASS_ModalTranslation = "{5C2E8A40-1B7D-4F63-A9E2-7D14C0B95E21}";

/// The bit of a column set's options word that hides the report's main data; the dialog reads
/// and writes the flag there, and the two filters in the set's own Filter and PreFilter.
inline constexpr int HideDataOption = 1 << 2;

class IModalTranslation : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5C2E8A41-1B7D-4F63-A9E2-7D14C0B95E21}";

    /// Shows the dialog on a copy of `columns`. The copy as the user left it, or null when the
    /// user cancelled; `columns` itself is not changed. Every column keeps its reference.
    /// `mapper` is the column control's dereference mapper, for dialogs that show dereferenced
    /// captions; it may be null.
    virtual Ref<ITableInfoX> Execute(const Ref<ITableInfoX>& columns,
                                     const Ref<IUnknown>& mapper) = 0;
    /// Settles an edited column set before it is used: the references between its columns are
    /// computed anew. `flags` is 0; other values are refused.
    virtual void Settle(const Ref<ITableInfoX>& columns, int flags) = 0;
};

} // namespace tessara
