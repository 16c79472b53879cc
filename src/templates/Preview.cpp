#include "templates/Preview.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"

#include <QDialog>

namespace tessara::templates {
namespace {

int PreviewRows(const Ref<ITableInfoX>& columns) {
    return std::max(columns->TableRowCount(), 1);
}

} // namespace

Ref<IGrids> CreateDataShow() {
    return CreateObject<IGrids>(CLASS_AXDATASHOW,
                                u"Не могу создать DataShow.\r\nЗарегистрируйте SetViewers.ocx"_s);
}

void ShowTablePreview(const Ref<ITableInfoX>& columns) {
    const Ref viewer = CreateDataShow();
    viewer->SetColumns(columns, 1, PreviewRows(columns));
    QDialog dialog(DialogOwner());
    dialog.setObjectName(u"PreviewDlg"_s);
    dialog.setWindowTitle(u"Предварительный просмотр"_s);
    dialog.resize(544, 197);
    Column{LayoutItem(viewer->CreateView(&dialog)).Grow()}.Tight().AttachTo(&dialog);
    auto* saver = new TFormSaver(&dialog, u"Software\\tovena\\Tessara\\Editors\\SSPreview"_s,
                                 foPlacement | foSaveSplitters);
    saver->Load();
    dialog.exec();
}

Ref<IXLSContainer> RenderTableToBook(const Ref<ITableInfoX>& columns) {
    const Ref viewer = CreateDataShow();
    viewer->SetColumns(columns, 1, PreviewRows(columns));
    return viewer->RenderTable();
}

} // namespace tessara::templates
