#include "templates/ColumnsDialog.h"

#include "platform/com/Activation.h"
#include "templates/model/CustomTemplate.h"

namespace tessara::templates {

Ref<ITableInfoX> RunColumnsDialog(Ref<IModalTranslation>& dialog, const Ref<ITableInfoX>& table,
                                  const Ref<IUnknown>& mapper, const TColumnsDialogInput& input) {
    int options = table->Options();
    options = input.hideData ? options | (1 << OptionBit::HideData)
                             : options & ~(1 << OptionBit::HideData);
    table->SetOptions(options);
    table->SetFilter(input.filter);
    table->SetPreFilter(input.preFilter);
    if (!dialog)
        dialog = CreateObject<IModalTranslation>(
            CLASS_ModalTranslation,
            u"Не могу получить диалог настройки колонок\r\nЗарегистрируйте mqTool.ocx"_s);
    const Ref<ITableInfoX> columns = dialog->Execute(table, mapper);
    if (columns)
        dialog->Settle(columns, 0);
    return columns;
}

} // namespace tessara::templates
