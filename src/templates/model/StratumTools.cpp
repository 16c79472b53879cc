#include "templates/model/StratumTools.h"

namespace tessara::templates {

void RebuildStratumForColumns(const Ref<IZorStratum>& old, const Ref<IZorStratum>& fresh,
                              const Ref<ITableInfoX>& newColumns,
                              const Ref<ITableInfoX>& oldColumns) {
    for (int c = fresh->ColumnCount(); c < newColumns->Count(); ++c)
        fresh->InsertColumn(c);
    // A shorter set must not leave old values behind in trailing columns.
    for (int c = fresh->ColumnCount() - 1; c >= newColumns->Count(); --c)
        fresh->DeleteColumn(c);
    const int oldCount = old->ColumnCount();
    const int rows = fresh->RowCount();
    for (int i = 0; i < newColumns->Count(); ++i) {
        const QString name = newColumns->Item(i)->Name();
        fresh->SetColumnName(i, name);
        const int from = oldColumns->IndexOf(name);
        const bool known = from >= 0 && from < oldCount;
        for (int j = 0; j < rows; ++j)
            fresh->SetValue(j, i,
                            known && j < old->RowCount() ? old->Value(j, from) : Variant::Null());
    }
}

} // namespace tessara::templates
