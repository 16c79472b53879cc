#include "viewer/EditTable.h"

#include "platform/core/Files.h"
#include "platform/core/Stream.h"
#include "platform/data/PackedTable.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/grid/GridToolButton.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace tessara::viewer {
namespace {

QToolButton* GridTool(TGridTool tool, TCoolGrid* grid, QStringView name) {
    auto* button = new TGridToolButton(tool, grid);
    button->setObjectName(name.toString());
    return button;
}

} // namespace

TfmEditTable::TfmEditTable(QWidget* parent)
    : QDialog(parent), cgData(Make<TCoolGrid>(u"cgData")), tbTools(MakeToolBar(u"tbTools")),
      tbCheck(MakeToolBar(u"tbCheck")), tbEditCurrent(Make<QToolButton>(u"tbEditCurrent")),
      DBNavigator1(Make<TDBNavigator>(u"DBNavigator1", cgData)),
      sbCaption(Make<QStatusBar>(u"sbCaption")), lbCount(Make<QLabel>(u"lbCount")),
      lbSelected(Make<QLabel>(u"lbSelected")) {
    setObjectName(u"fmEditTable"_s);
    setWindowTitle(u"Табличные данные"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    tbEditCurrent->setCheckable(true);
    tbEditCurrent->setEnabled(false);
    tbEditCurrent->setIcon(Icon(u"view-list-details"));
    tbEditCurrent->setToolTip(u"Детализации"_s);
    tbTools->addWidget(tbEditCurrent);
    tbTools->addWidget(DBNavigator1);
    for (const auto& [tool, name] : {std::pair{TGridTool::Bookmarks, u"gtbCaptionBookmarks"},
                                     {TGridTool::Rotation, u"gtbCaptionRotation"},
                                     {TGridTool::Columns, u"gtbCaptionColumns"},
                                     {TGridTool::Editing, u"gtbCaptionEditing"}})
        tbCheck->addWidget(GridTool(tool, cgData, name));
    tbSave = MakeAction(this,
                        {.name = u"tbSave",
                         .text = u"Сохранить",
                         .icon = u"document-save",
                         .hint = u"Сохранить данные в файл"},
                        [this] { Save(); });
    tbCheck->addAction(tbSave);

    sbCaption->setSizeGripEnabled(true);
    sbCaption->addWidget(Make<QLabel>(u"lbCountCaption", u"Число записей:"_s));
    sbCaption->addWidget(lbCount);
    sbCaption->addWidget(Make<QLabel>(u"lbSelectedCaption", u"Выделено:"_s));
    sbCaption->addWidget(lbSelected, 1);

    sdDataSet.title = u"Выбор файла для сохранения данных"_s;
    sdDataSet.defaultExt = u".dst"_s;
    sdDataSet.filter = u"Файлы с данными StaticSet (*.dst)|*.dst|Все файлы (*.*)|*.*"_s;

    cgData->SetReadOnly(true);
    cgData->Watch(*this, [this] {
        UpdateState();
        UpdateCounts();
    });
    resize(760, 480);
}

TfmEditTable::~TfmEditTable() = default;

void TfmEditTable::UpdateState() {
    const TDataSet* dataSet = cgData->DataSet();
    tbSave->setEnabled(dataSet && dataSet->Active());
}

void TfmEditTable::UpdateCounts() {
    const TDataSet* dataSet = cgData->DataSet();
    lbCount->setText(QString::number(dataSet ? dataSet->RecordCount() : 0));
    lbSelected->setText(QString::number(cgData->Selection().Count()));
    if (dataSet && dataSet->RecordCount() == 1 && !dataSet->Filtered())
        cgData->SetPlaneView(true);
}

void TfmEditTable::SaveDataToFile(TCoolGrid& grid, const QString& fileName, int /*filterIndex*/) {
    TStream stream;
    PackMappedData(*grid.DataSet(), stream);
    SaveFile(fileName, stream.Bytes());
}

void TfmEditTable::Save() {
    const QString fileName = sdDataSet.Save();
    if (fileName.isEmpty()) {
        ShowNotice(u"Сохранение отменено пользователем"_s);
        return;
    }
    try {
        SaveDataToFile(*cgData, fileName, sdDataSet.filterIndex);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        ShowError(
            u"Произошла ошибка во время сохранения данных в файл:\n %1"_s.arg(ErrorText(error)));
        return;
    }
    ShowNotice(u"Данные успешно сохранены"_s);
}

} // namespace tessara::viewer
