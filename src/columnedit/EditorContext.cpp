#include "columnedit/EditorContext.h"

namespace tessara::columnedit {

Ref<ITableInfoX> TEditorContext::SourceFields(const QString& disabledFields) const {
    const Ref<ITableInfoX> clm = columns.ClmTemplate();
    if (!clm)
        return nullptr;
    const Ref<ITableInfoX> list = clm->Clone();
    if (modes.checkType == CheckKitTemplate) {
        QStringList disabled = FromCommaText(disabledFields);
        for (int index = list->Count() - 1; index >= 0; --index) {
            const Ref<IColumnInfoX> column = list->Item(index);
            if (column->InterfaceFieldName().trimmed().isEmpty() ||
                disabled.contains(column->Name(), Qt::CaseInsensitive))
                list->Delete(index);
        }
    }
    return list;
}

} // namespace tessara::columnedit
