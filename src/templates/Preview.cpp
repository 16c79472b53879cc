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

/// "Предварительный просмотр": the viewer's view of a table, in a window that keeps its place.
class TPreviewDlg : public QDialog {
public:
    explicit TPreviewDlg(const Ref<IGrids>& viewer) : QDialog(DialogOwner()) {
        setObjectName(u"PreviewDlg"_s);
        setWindowTitle(u"Предварительный просмотр"_s);
        resize(544, 197);
        Column{LayoutItem(viewer->CreateView(this)).Grow()}.Tight().AttachTo(this);
        auto* saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\Editors\\SSPreview"_s,
                                     foPlacement | foSaveSplitters);
        saver->Load();
    }
};

} // namespace

Ref<IGrids> CreateDataShow() {
    return CreateObject<IGrids>(CLASS_AXDATASHOW,
                                u"Не могу создать DataShow.\r\nЗарегистрируйте SetViewers.ocx"_s);
}

void ShowTablePreview(const Ref<ITableInfoX>& columns) {
    const Ref viewer = CreateDataShow();
    viewer->SetColumns(columns, 1, PreviewRows(columns));
    TPreviewDlg dialog(viewer);
    dialog.exec();
}

Ref<IXLSContainer> RenderTableToBook(const Ref<ITableInfoX>& columns) {
    const Ref viewer = CreateDataShow();
    viewer->SetColumns(columns, 1, PreviewRows(columns));
    return viewer->RenderTable();
}

} // namespace tessara::templates
