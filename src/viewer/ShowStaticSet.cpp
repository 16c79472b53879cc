#include "viewer/ShowStaticSet.h"

#include "framework/adapters/FieldAdapter.h"
#include "framework/model/SharedHelpers.h"
#include "platform/api/DataCache.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/report/Report.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/values/FloatFormat.h"
#include "viewer/GroupHelper.h"
#include "viewer/SheetExport.h"
#include "viewer/StaticSetProperties.h"
#include "viewer/model/ViewerText.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace tessara::viewer {
namespace {

constexpr QStringView HyperTextName = u"ГиперТекст";
constexpr QStringView DefaultSumFormat = u",0";
const QColor ReferenceColor{0x93, 0xFF, 0x93};
const QColor KeyColor{0xC0, 0xC0, 0xC0};
/// Given in blue-green-red order as 0x8C8CFF.
const QColor ReferencedKeyColor{0xFF, 0x8C, 0x8C};

bool IsFractionField(const TField& field) {
    return field.StorageKind() == TStorageKind::Float;
}

/// Dates are stored as day numbers, but adding them up means nothing.
bool IsNumberField(const TField& field) {
    if (dynamic_cast<const TDateTimeField*>(&field))
        return false;
    return IsFractionField(field) || (field.StorageKind() == TStorageKind::Integer &&
                                      field.DataType() != TFieldType::Boolean);
}

/// Where a script's data set stands, so that it stands there again after the viewer.
class TScriptPosition {
public:
    explicit TScriptPosition(Ref<IAbstractDataSet> dataSet) : m_dataSet(std::move(dataSet)) {
        if (!m_dataSet || !m_dataSet->Active())
            return;
        m_kind = m_dataSet->Bof() ? Kind::First : m_dataSet->Eof() ? Kind::Last : Kind::Bookmark;
        if (m_kind == Kind::Bookmark)
            m_bookmark = m_dataSet->Bookmark();
    }
    void Restore() const {
        if (!m_dataSet || m_kind == Kind::None || !m_dataSet->Active())
            return;
        // A data set that stands where it stood is left alone, so that an edit stays unposted.
        if (m_kind == Kind::First && !m_dataSet->Bof())
            m_dataSet->First();
        else if (m_kind == Kind::Last && !m_dataSet->Eof())
            m_dataSet->Last();
        else if (m_kind == Kind::Bookmark && m_dataSet->Bookmark() != m_bookmark)
            m_dataSet->SetBookmark(m_bookmark);
    }

private:
    enum class Kind { None, First, Last, Bookmark };
    Ref<IAbstractDataSet> m_dataSet;
    Kind m_kind = Kind::None;
    QString m_bookmark;
};

} // namespace

TFShowStaticSet::TFShowStaticSet(QWidget* parent)
    : TfmEditTable(parent), tbTop(MakeToolBar(u"tbTop")) {
    setObjectName(u"FShowStaticSet"_s);
    setWindowTitle(u"Данные таблицы"_s);
    sdDataSet.filter =
        u"Файлы с данными StaticSet (*.dst)|*.dst|Файлы Excel (*.xls)|*.xls|Все файлы (*.*)|*.*"_s;
    // The question is asked here, for the name that is written.
    sdDataSet.confirmOverwrite = false;
    sdDataSet.extensionOfFilter = [](int index) {
        return index == 1 ? u".dst"_s : index == 2 ? u".xls"_s : QString();
    };

    tbFilter = MakeAction(this,
                          {.name = u"tbFilter",
                           .text = u"Фильтр",
                           .icon = u"view-filter",
                           .hint = u"Фильтровать данные",
                           .checkable = true},
                          {});
    Connect(tbFilter, &QAction::triggered, this, [this](bool down) { FilterClick(down); });
    ShowStaticSetProperties = MakeAction(this,
                                         {.name = u"ShowStaticSetProperties",
                                          .text = u"Свойства",
                                          .icon = u"document-properties",
                                          .hint = u"Показать свойства"},
                                         [this] { ShowPropertiesClick(); });
    tbShowFieldNames = MakeAction(this,
                                  {.name = u"tbShowFieldNames",
                                   .text = u"Имена полей",
                                   .icon = u"format-text-code",
                                   .hint = u"Показывать в заголовках колонок имена полей",
                                   .checkable = true},
                                  {});
    Connect(tbShowFieldNames, &QAction::triggered, this,
            [this](bool down) { ShowFieldNamesClick(down); });
    tbHideMask = MakeAction(this,
                            {.name = u"tbHideMask",
                             .text = u"Без масок",
                             .icon = u"format-remove-node",
                             .hint = u"Показывать значания без масок",
                             .checkable = true},
                            {});
    Connect(tbHideMask, &QAction::triggered, this, [this](bool down) { HideMaskClick(down); });
    tbCalcSum = MakeAction(this,
                           {.name = u"tbCalcSum",
                            .text = u"Суммы",
                            .icon = u"labplot-xy-fit-curve",
                            .hint = u"Подсчитать суммы выделенных строк"},
                           [this] { CalcSumClick(); });
    tbRefInfo = MakeAction(this,
                           {.name = u"tbRefInfo",
                            .text = u"Ссылки",
                            .icon = u"emblem-symbolic-link",
                            .hint = u"Данные, использующие текущую запись"},
                           [this] { RefInfoClick(); });
    tbRefInfo->setVisible(false);
    AddActions(tbTop, {tbFilter, ShowStaticSetProperties, tbShowFieldNames, tbHideMask, tbCalcSum,
                       tbRefInfo});
    tbExportToExcel = MakeAction(this,
                                 {.name = u"tbExportToExcel",
                                  .text = u"Excel",
                                  .icon = u"x-office-spreadsheet",
                                  .hint = u"Экспорт в Excel"},
                                 [this] { ExportToExcelClick(); });
    tbCheck->addAction(tbExportToExcel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"btOk"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"btCancel"_s);
    Connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    Column{Row{tbTools, tbTop, Stretch{}, tbCheck}, LayoutItem(cgData).Grow(), buttons, sbCaption}
        .AttachTo(this);

    cgData->OnSortByColumns = [this](const QString& fields) {
        if (m_data)
            m_data->SetIndexFieldNames(m_grouping->SortKey(fields));
    };
    cgData->OnNotify = [this](TGridNotification code) {
        if (code == gnSelectionChanged || code == gnAfterFilter)
            UpdateCounts();
        if (m_grouping)
            m_grouping->Notify(code);
    };
    UpdateState();
}

TFShowStaticSet::~TFShowStaticSet() {
    // The grid outlives the data it shows: it lets go of them first.
    m_grouping.reset();
    cgData->SetDataSet(nullptr);
}

void TFShowStaticSet::NewData() {
    m_grouping.reset();
    cgData->SetDataSet(nullptr);
    m_data = std::make_unique<TStaticSet>();
    m_data->setObjectName(u"ssData"_s);
}

void TFShowStaticSet::UpdateState() {
    TfmEditTable::UpdateState();
    const bool active = m_data && m_data->Active();
    for (QAction* action : {tbFilter, tbShowFieldNames, tbHideMask, tbCalcSum, tbExportToExcel})
        action->setEnabled(active);
    ShowStaticSetProperties->setEnabled(As<IStaticSet>(m_dataObject) != nullptr);
}

void TFShowStaticSet::CopyFieldLooks(const TDataSet& source, const Ref<IUnknown>& object) {
    const Ref<IAbstractDataSet> looks = As<IAbstractDataSet>(object);
    const Ref<ICacheData> cacheLooks = looks ? nullptr : As<ICacheData>(object);
    for (int i = 0; i < source.FieldCount() && i < m_data->FieldCount(); ++i) {
        TField& field = m_data->Fields()[i];
        const TField& from = source.Fields()[i];
        field.SetDisplayLabel(from.DisplayLabel());
        field.SetEditMask(from.EditMask());
        if (IsNumberField(field) || dynamic_cast<TDateTimeField*>(&field))
            field.SetDisplayFormat(from.DisplayFormat());
        if (looks && i < looks->FieldCount()) {
            // A packed table does not carry how its fields look; the script's fields tell.
            const Ref<IField> look = looks->Fields(i);
            field.SetDisplayLabel(look->DisplayLabel());
            field.SetEditMask(look->EditMask());
            field.SetDisplayFormat(look->DisplayFormat());
        } else if (cacheLooks && i < cacheLooks->FieldCount()) {
            field.SetDisplayLabel(cacheLooks->DisplayLabel(i));
            field.SetEditMask(cacheLooks->EditMask(i));
            field.SetDisplayFormat(cacheLooks->DisplayFormat(i));
        }
    }
}

void TFShowStaticSet::LoadObject(const Ref<IUnknown>& object) {
    if (!object)
        return;
    m_wrapper = As<ICacheDataWrapper>(object);
    const Ref<IUnknown> dataObject = m_wrapper ? m_wrapper->Data() : object;
    if (m_wrapper)
        setWindowTitle(m_wrapper->CacheName());
    const Ref<IAbstractDataSet> script = As<IAbstractDataSet>(dataObject);
    const TScriptPosition position(script);
    const auto restore = qScopeGuard([&] { position.Restore(); });
    bool owned = false;
    TDataSet* source = GetDataSetOrTransporter(dataObject.Get(), owned);
    if (!source)
        throw Exception(u"Невозможно получить сетку данных для отображения"_s);
    const std::unique_ptr<TDataSet> reader(owned ? source : nullptr);
    m_dataObject = dataObject;
    NewData();
    AssignFields(*m_data, *source);
    CopyFieldLooks(*source, owned ? dataObject : nullptr);
    cgData->SetDataSet(m_data.get());
    // Cached data may be changed in the grid, though nothing is written back.
    cgData->SetReadOnly(!m_wrapper);
    m_grouping = std::make_unique<TGroupHelper>(*cgData);
    PrepareGrid();
    SetUpReferences();
    PumpMappedData(*m_data, *source);
    m_data->First();
    UpdateCounts();
    UpdateState();
}

void TFShowStaticSet::LoadPackedFile(const QString& fileName) {
    TStream stream(ReadFile(fileName));
    auto data = std::make_unique<TStaticSet>();
    UnPackMappedData(stream, *data);
    NewData();
    AssignFields(*m_data, *data);
    CopyFieldLooks(*data, nullptr);
    cgData->SetDataSet(m_data.get());
    m_grouping = std::make_unique<TGroupHelper>(*cgData);
    PrepareGrid();
    PumpMappedData(*m_data, *data);
    m_data->First();
    UpdateCounts();
    UpdateState();
    sdDataSet.initialDir = ExtractFilePath(fileName); // a save starts beside the shown file
}

void TFShowStaticSet::PrepareGrid() {
    cgData->SetPlaneView(false);
    cgData->Columns().AddAllFields();
    m_grouping->PrepareColumns();
    for (TGridColumn* column : cgData->Columns()) {
        TField* field = column->Field();
        if (!field || !field->FieldName().contains(HyperTextName, Qt::CaseInsensitive) ||
            field->StorageKind() != TStorageKind::Bytes)
            continue;
        column->OnGetText = [field] { return HyperTextLines(field->AsBytes()); };
    }
}

void TFShowStaticSet::SetUpReferences() {
    m_referencing.clear();
    m_keyFields.clear();
    tbRefInfo->setVisible(false);
    if (!m_wrapper)
        return;
    m_cacheManager = CreateObject<ICacheManager>(CLASS_DataCacheManager,
                                                 u"Не могу создать менеджер кэша данных"_s);
    m_dictionary = m_cacheManager->Dictionary();
    if (!m_dictionary)
        return;
    m_table = m_wrapper->CacheName();
    m_keyFields = m_dictionary->KeyFields(m_table);
    m_referencing = m_dictionary->ReferencingTables(m_table);
    for (TGridColumn* column : QList(cgData->Columns().Items())) {
        const TField* field = column->Field();
        if (!field || column == &m_grouping->TreeColumn())
            continue;
        const QString referenced = m_dictionary->ReferencedTable(m_table, field->FieldName());
        if (!referenced.isEmpty()) {
            column->SetReadOnly(true);
            column->SetEditStyle(ebsEllipsis);
            column->SetColor(ReferenceColor);
            column->OnEditButtonClick = [this, referenced, field] {
                OpenReferenced(referenced, *field);
            };
        } else {
            column->SetOption(coEditing, false);
        }
    }
    int place = 1; // After the tree column.
    for (const QString& key : m_keyFields) {
        if (TGridColumn* column = cgData->Columns().ColumnByFieldName(key)) {
            column->SetColor(m_referencing.isEmpty() ? KeyColor : ReferencedKeyColor);
            cgData->Columns().Move(*column, place++);
        }
    }
    tbRefInfo->setVisible(!m_referencing.isEmpty());
}

void TFShowStaticSet::ShowCacheData(const QString& cache, const QString& filter) {
    const Ref<ICacheData> data = m_cacheManager->Cache(cache)->Data(filter);
    TFShowStaticSet window(this);
    window.ShowObject(data);
}

void TFShowStaticSet::OpenReferenced(const QString& table, const TField& field) {
    if (field.IsNull())
        return;
    const QString key = m_dictionary->KeyFields(table).value(0);
    ShowCacheData(table, u"%1 = %2"_s.arg(key).arg(field.AsInteger()));
}

void TFShowStaticSet::RefInfoClick() {
    if (m_referencing.isEmpty() || m_keyFields.isEmpty())
        return;
    const int value = m_data->FieldByName(m_keyFields.first()).AsInteger();
    QMenu pmRefInfo(this);
    pmRefInfo.setObjectName(u"pmRefInfo"_s);
    for (const QString& entry : m_referencing) {
        const QString table = entry.section(u'=', 0, 0);
        for (const QString& field : entry.section(u'=', 1).split(u',', Qt::SkipEmptyParts)) {
            const QString filter = u"%1=%2"_s.arg(field).arg(value);
            const int count =
                m_cacheManager->Cache(u"%1[%2]"_s.arg(table, field))->Data(filter)->RecordCount();
            if (count > 0)
                pmRefInfo.addAction(
                    u"%1 [Поле: %2] Число ссылок: %3"_s.arg(table, field).arg(count), this,
                    [this, table, filter] { Guard([&] { ShowCacheData(table, filter); }); });
        }
    }
    if (pmRefInfo.isEmpty())
        pmRefInfo.addAction(u"<Ссылки отсутствуют>"_s);
    QWidget* button = tbTop->widgetForAction(tbRefInfo);
    pmRefInfo.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void TFShowStaticSet::RunModal() {
    const auto detach = qScopeGuard([this] {
        m_grouping.reset();
        cgData->SetDataSet(nullptr);
    });
    exec();
}

void TFShowStaticSet::ShowObject(const Ref<IUnknown>& object) {
    if (!object)
        return;
    LoadObject(object);
    RunModal();
}

void TFShowStaticSet::ShowPackedFile(const QString& fileName) {
    LoadPackedFile(fileName);
    RunModal();
}

void TFShowStaticSet::showEvent(QShowEvent* event) {
    TfmEditTable::showEvent(event);
    raise();
    activateWindow();
}

void TFShowStaticSet::done(int result) {
    if (m_data && m_data->Active())
        m_data->CheckBrowseMode();
    TfmEditTable::done(result);
}

void TFShowStaticSet::FilterClick(bool down) {
    if (down) {
        const std::optional<QString> text =
            InputQuery(u"Фильтрация"_s, u"Введите строку фильтра"_s, m_userFilter);
        if (!text) {
            tbFilter->setChecked(false);
            return;
        }
        try {
            m_data->SetFilter(*text);
        } catch (...) {
            // A filter that does not read leaves the data as they were shown.
            tbFilter->setChecked(false);
            throw;
        }
        m_userFilter = *text;
        tbFilter->setToolTip(u"Отменить фильтр"_s);
    } else {
        tbFilter->setToolTip(u"Фильтровать данные"_s);
    }
    // The user's text applies while the button is down, and is offered again at the next press.
    // Raised, it leaves the data set: the grouping, which keeps the data set filtered, must not
    // apply it again.
    if (!down)
        m_data->SetFilter({});
    if (m_grouping->IsGrouped())
        cgData->Order().SetGroupedColumns(cgData->Order().GroupedColumns());
    else
        m_data->SetFiltered(down);
    UpdateCounts();
}

void TFShowStaticSet::ShowPropertiesClick() {
    if (const Ref<IStaticSet> set = As<IStaticSet>(m_dataObject)) {
        TfStaticSetProperties window(this);
        window.Execute(set);
    }
}

void TFShowStaticSet::ShowFieldNamesClick(bool down) {
    for (TGridColumn* column : cgData->Columns()) {
        if (const TField* field = column->Field(); field && column != &m_grouping->TreeColumn())
            column->SetCaption(down ? field->FieldName() : field->DisplayLabel());
    }
}

void TFShowStaticSet::HideMaskClick(bool down) {
    if (down) {
        m_savedFormats.clear();
        m_savedMasks.clear();
        for (TField* field : m_data->Fields()) {
            m_savedFormats.append({field->FieldName(), field->DisplayFormat()});
            m_savedMasks.append({field->FieldName(), field->EditMask()});
            field->SetDisplayFormat({});
            field->SetEditMask({});
        }
    } else {
        for (const auto& [name, format] : m_savedFormats)
            if (TField* field = m_data->FindField(name))
                field->SetDisplayFormat(format);
        for (const auto& [name, mask] : m_savedMasks)
            if (TField* field = m_data->FindField(name))
                field->SetEditMask(mask);
    }
    cgData->Invalidate();
}

void TFShowStaticSet::CalcSumClick() {
    QHash<int, Variant> sums;
    const std::vector<TField*> fields = m_grouping->DataFields();
    cgData->Records().ForSelection(
        [&] {
            for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
                const TField& field = *fields[i];
                if (!IsNumberField(field))
                    continue;
                Variant& sum = sums[i];
                if (field.StorageKind() == TStorageKind::Integer)
                    sum = sum.ToInt64() + field.AsInteger();
                else
                    sum = sum.ToDouble() + field.AsFloat();
            }
            return true;
        },
        true);
    const Ref<IVariables> totals = report::NewVariables();
    for (const TGridColumn* column : cgData->Columns()) {
        const auto at = std::ranges::find(fields, column->Field());
        if (at == fields.end() || !sums.contains(int(at - fields.begin())))
            continue;
        const QString format = (*at)->DisplayFormat();
        totals->SetValue(column->Caption(),
                         FormatFloat(format.isEmpty() ? DefaultSumFormat : format,
                                     sums[int(at - fields.begin())].ToDouble()));
    }
    ShowInDebugViewer(totals);
}

void TFShowStaticSet::ExportToExcelClick() {
    const Ref<IXLSContainer> book = ExportGrid(*cgData, *m_grouping, {}, true);
    book->Show(2, 0);
}

std::unique_ptr<TStaticSet> TFShowStaticSet::DataToSave() const {
    auto copy = std::make_unique<TStaticSet>();
    const std::vector<TField*> fields = m_grouping->DataFields();
    QStringList names;
    for (const TField* field : fields)
        names.append(field->FieldName());
    AssignFields(*copy, *m_data, names.join(u';'));
    copy->Open();
    std::vector<std::vector<Variant>> records;
    m_grouping->ForEachDataRecord([&] {
        std::vector<Variant>& values = records.emplace_back();
        values.reserve(fields.size());
        for (const TField* field : fields)
            values.push_back(field->Value());
    });
    LoadValues(*copy, records);
    return copy;
}

void TFShowStaticSet::SaveDataToFile(TCoolGrid& grid, const QString& fileName, int filterIndex) {
    QString target = fileName;
    const QString suffix = QFileInfo(fileName).suffix();
    const bool sheet = filterIndex == 2 || SameText(suffix, u"xls");
    if (sheet && !SameText(suffix, u"xls"))
        target = ChangeFileExt(fileName, u".xls"_s);
    // The dialog asks nothing, so that the question names the file that is written.
    if (FileExists(target) && !AskYesNo(u"Файл %1 уже существует. Заменить его?"_s.arg(target)))
        throw EAbort();
    if (sheet) {
        ExportGridToFile(grid, *m_grouping, target, {}, true);
        return;
    }
    const std::unique_ptr<TStaticSet> data = DataToSave();
    TStream stream;
    PackMappedData(*data, stream);
    SaveFile(target, stream.Bytes());
}

} // namespace tessara::viewer
