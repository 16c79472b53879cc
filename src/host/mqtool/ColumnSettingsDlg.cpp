#include "host/mqtool/ColumnSettingsDlg.h"

#include "columnedit/model/ColumnRecords.h"
#include "platform/core/SldUtils.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

namespace tessara::host {
namespace {

enum : int { CaptionColumn, SortColumn, GroupColumn };
constexpr int HideDataBit = 2;
static_assert(HideDataOption == 1 << HideDataBit);

QComboBox* PickList(const QStringList& items, int index, const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(index >= 0 && index < items.size() ? index : 0);
    return box;
}

int PickedIndex(const QTableWidget& grid, int row, int column) {
    const auto* box = qobject_cast<const QComboBox*>(grid.cellWidget(row, column));
    return box ? box->currentIndex() : 0;
}

} // namespace

TColumnSettingsDlg::TColumnSettingsDlg(const Ref<ITableInfoX>& columns, QWidget* parent)
    : QDialog(parent), m_source(columns), cgColumns(new QTableWidget(0, 3)),
      edFilter(new QLineEdit), edPreFilter(new QLineEdit),
      chkHideData(new QCheckBox(u"&Удалить основные данные отчета"_s)) {
    setObjectName(u"ColumnSettingsDlg"_s);
    setWindowTitle(u"Настройка колонок"_s);
    cgColumns->setObjectName(u"cgColumns"_s);
    cgColumns->setHorizontalHeaderLabels({u"Колонка"_s, u"Сортировка"_s, u"Группировка"_s});
    cgColumns->horizontalHeader()->setSectionResizeMode(CaptionColumn, QHeaderView::Stretch);
    for (const int column : {SortColumn, GroupColumn})
        cgColumns->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    cgColumns->verticalHeader()->hide();
    cgColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    cgColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the lists of the rows; the arrows walk the grid.
    cgColumns->setTabKeyNavigation(false);
    edFilter->setObjectName(u"edFilter"_s);
    edPreFilter->setObjectName(u"edPreFilter"_s);
    chkHideData->setObjectName(u"chkHideData"_s);
    QAction* tbUp = MakeAction(this, {u"tbUp", u"Переместить колонку вверх", u"go-up"},
                               [this] { MoveCurrent(-1); });
    QAction* tbDown = MakeAction(this, {u"tbDown", u"Переместить колонку вниз", u"go-down"},
                                 [this] { MoveCurrent(1); });
    Column{
        MakeToolBar(u"tbColumns", {tbUp, tbDown}),
        LayoutItem(cgColumns).Grow(),
        Form{{u"&Фильтр:"_s, edFilter}, {u"Фильтр &до группировки:"_s, edPreFilter}},
        chkHideData,
        OkCancel{},
    }
        .AttachTo(this);
    resize(620, 460);
    Fill();
    auto* saver =
        new TFormSaver(this, u"Software\\tovena\\Tessara\\mqTool\\ColumnSettings"_s, foPlacement);
    saver->Load();
}

void TColumnSettingsDlg::Fill() {
    const std::vector<Ref<IColumnInfoX>> items = m_source->Items();
    cgColumns->setRowCount(int(items.size()));
    for (int row = 0; row < int(items.size()); ++row) {
        const Ref<IColumnInfoX>& column = items[row];
        const QString caption = column->Caption().isEmpty() ? column->Name() : column->Caption();
        auto* item = new QTableWidgetItem(caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(column->Hidden() ? Qt::Unchecked : Qt::Checked);
        item->setData(Qt::UserRole, row);
        item->setToolTip(column->Name());
        cgColumns->setItem(row, CaptionColumn, item);
        cgColumns->setCellWidget(row, SortColumn,
                                 PickList(columnedit::SortItems(), column->Sort(), u"cbSort"_s));
        cgColumns->setCellWidget(row, GroupColumn,
                                 PickList(columnedit::GroupItems(), column->Group(), u"cbGroup"_s));
    }
    // The lists of the rows come after the grid that holds them, row by row, and before the
    // filters below it.
    QWidget* previous = cgColumns;
    for (int row = 0; row < cgColumns->rowCount(); ++row) {
        for (const int column : {SortColumn, GroupColumn}) {
            QWidget* box = cgColumns->cellWidget(row, column);
            QWidget::setTabOrder(previous, box);
            previous = box;
        }
    }
    QWidget::setTabOrder(previous, edFilter);
    if (!items.empty())
        cgColumns->setCurrentCell(0, CaptionColumn);
    edFilter->setText(m_source->Filter());
    edPreFilter->setText(m_source->PreFilter());
    chkHideData->setChecked(m_source->Options() & HideDataOption);
}

void TColumnSettingsDlg::MoveCurrent(int step) {
    const int row = cgColumns->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= cgColumns->rowCount())
        return;
    // The pick lists are moved by their choices: a cell widget cannot change its row.
    QTableWidgetItem* upper = cgColumns->takeItem(row, CaptionColumn);
    QTableWidgetItem* lower = cgColumns->takeItem(other, CaptionColumn);
    cgColumns->setItem(row, CaptionColumn, lower);
    cgColumns->setItem(other, CaptionColumn, upper);
    for (const int column : {SortColumn, GroupColumn}) {
        auto* first = qobject_cast<QComboBox*>(cgColumns->cellWidget(row, column));
        auto* second = qobject_cast<QComboBox*>(cgColumns->cellWidget(other, column));
        const int index = first->currentIndex();
        first->setCurrentIndex(second->currentIndex());
        second->setCurrentIndex(index);
    }
    cgColumns->setCurrentCell(other, CaptionColumn);
}

Ref<ITableInfoX> TColumnSettingsDlg::Result() const {
    const Ref result = m_source->Clone();
    result->DeleteAll();
    for (int row = 0; row < cgColumns->rowCount(); ++row) {
        const QTableWidgetItem* item = cgColumns->item(row, CaptionColumn);
        const Ref column = result->Add();
        column->Assign(m_source->Item(item->data(Qt::UserRole).toInt()));
        column->SetHidden(item->checkState() != Qt::Checked);
        column->SetSort(PickedIndex(*cgColumns, row, SortColumn));
        column->SetGroup(PickedIndex(*cgColumns, row, GroupColumn));
    }
    result->SetFilter(edFilter->text());
    result->SetPreFilter(edPreFilter->text());
    int options = result->Options();
    SetBit(options, HideDataBit, chkHideData->isChecked());
    result->SetOptions(options);
    return result;
}

Ref<ITableInfoX> TModalTranslation::Execute(const Ref<ITableInfoX>& columns,
                                            const Ref<IUnknown>& /*mapper*/) {
    if (!columns)
        throw Exception(u"Не задан набор колонок"_s);
    TModal<TColumnSettingsDlg> dialog(columns);
    if (!dialog.Execute())
        return nullptr;
    return dialog->Result();
}

void TModalTranslation::Settle(const Ref<ITableInfoX>& columns, int flags) {
    if (!columns)
        throw Exception(u"Не задан набор колонок"_s);
    if (flags != 0)
        throw Exception(u"Неизвестный режим настройки колонок: %1"_s.arg(flags));
    columns->ComputeReferences();
}

} // namespace tessara::host
