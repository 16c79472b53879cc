#include "columnedit/TableDialogs.h"

#include "columnedit/TableFieldDialogs.h"
#include "columnedit/model/TableEntries.h"
#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/api/ZorEditor.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/RecordTools.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridToolButton.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>

namespace tessara::columnedit {

// The layout

namespace {

/// The one field of the preview's record, which no column shows.
const QString StubField = u"Stub"_s;

} // namespace

TEditTableInfoDlg::TEditTableInfoDlg(QWidget* parent)
    : QDialog(parent), cgTemplate(Make<TCoolGrid>(u"cgTemplate")) {
    setObjectName(u"EditTableInfoDlg"_s);
    setWindowTitle(u"Раскладка"_s);
    m_host = new TAxControl(this, CLASS_ZorEditor);
    m_host->setObjectName(u"pnlTI"_s);
    m_editor = As<IZorEditor>(m_host->GetOleObjectVariant().ToObject());
    if (!m_editor)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_editor->InitProperties(enmRES);
    m_editor->SetEnabledMainTabs(
        Variant::Array(std::vector<Variant>{Variant(static_cast<int>(tbxEdit))}));
    m_editor->SetEnableCheckCols(true);
    m_editor->SetCheckType(CheckF1Template);

    ssStub.setObjectName(u"ssStub"_s);
    ssStub.AddField<TStringField>(StubField, 1).SetVisible(false);
    cgTemplate->SetDataSet(&ssStub);
    cgTemplate->SetReadOnly(true);
    cgTemplate->SetOptions(goTitles | goIndicator | goColumnResize | goLines);
    cgTemplate->ChangeDimensions().rowHeight = 20;
    cgTemplate->ChangeDimensions().centredTitles = true;
    cgTemplate->OnModifyQuery = [](TModifyKind, bool& allow) { allow = false; };
    cgTemplate->OnNotify = [this](TGridNotification code) { GridNotify(code); };
    ConnectEvents();

    auto* splitter = Make<QSplitter>(u"Splitter1");
    splitter->setOrientation(Qt::Vertical);
    Column{Split{splitter, {LayoutItem(m_host).Grow(), cgTemplate}}.Grow(), OkCancel{}}.AttachTo(
        this);
    cgTemplate->setMinimumHeight(60);
    splitter->setSizes({480, 90});
    resize(900, 640);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\ZorEdit\\ResEditor"_s,
                    foPlacement | foSaveSplitters))
        ->Load();
}

TEditTableInfoDlg::~TEditTableInfoDlg() = default;

void TEditTableInfoDlg::ConnectEvents() {
    m_sink = MakeRef<TEditEvents>();
    m_sink->OnChangeCol = [this](int col) {
        if (TGridColumn* column = GridColumn(col))
            if (column->Visible())
                cgTemplate->SetSelectedColumn(*column);
    };
    m_sink->OnInsertCol = [this](int col, bool&) { InsertGridColumn(col); };
    m_sink->OnDeleteCol = [this](int col) {
        if (TGridColumn* column = GridColumn(col)) {
            cgTemplate->Columns().Delete(*column);
            RenameGridColumns();
        }
    };
    m_sink->OnMoveCol = [this](int col, int newIndex) {
        TGridColumn* column = GridColumn(col);
        if (!column || cgTemplate->Focused())
            return;
        if (newIndex == cgTemplate->Columns().Count())
            newIndex = col - 1;
        cgTemplate->Columns().Move(*column, std::max(newIndex, 0));
        RenameGridColumns();
        if (column->Visible())
            cgTemplate->SetSelectedColumn(*column);
    };
    m_sink->OnHideColumn = [this](int col, bool hidden) {
        if (TGridColumn* column = GridColumn(col))
            column->SetVisible(!hidden);
    };
    m_sink->AfterChangeCol = [this](int) { RefreshCaptions(); };
    m_sink->OnSetProperty = [this](TxProperty property, const Variant& value, int col) {
        TGridColumn* column = GridColumn(col);
        if (!column)
            return;
        if (property == prColTitle)
            column->SetCaption(value.ToString());
        else if (property == prColWidth)
            column->SetWidth(VarToIntDef(value, column->Width()));
    };
    m_sink->OnGetProperty = [this](TxProperty property, int col, Variant& value) {
        if (property == prColWidth)
            if (const TGridColumn* column = GridColumn(col))
                value = column->Width();
    };
    m_connection = std::make_unique<TEventConnection>(m_editor, IZorEditorEvents::Iid, m_sink);
}

TGridColumn* TEditTableInfoDlg::GridColumn(int col) const {
    const TGridColumns& columns = cgTemplate->Columns();
    return col >= 0 && col < columns.Count() ? &columns[col] : nullptr;
}

TGridColumn& TEditTableInfoDlg::InsertGridColumn(int col) {
    TGridColumns& columns = cgTemplate->Columns();
    // Until the layout gives it a width, the column fits its caption.
    TGridColumn& column = columns.Add({.caption = QString()});
    column.OnGetText = [] { return QString(); };
    columns.Move(column, std::clamp(col, 0, columns.Count() - 1));
    RenameGridColumns();
    return column;
}

void TEditTableInfoDlg::RenameGridColumns() {
    const TGridColumns& columns = cgTemplate->Columns();
    for (int index = 0; index < columns.Count(); ++index)
        columns[index].setObjectName(u"Column%1"_s.arg(index));
}

void TEditTableInfoDlg::RefreshCaptions() {
    if (!m_copy)
        return;
    ssStub.Close();
    ssStub.Open();
    ssStub.Append();
    m_editor->ApplyUpdates();
    const TGridColumns& columns = cgTemplate->Columns();
    for (int index = 0; index < columns.Count() && index < m_copy->Count(); ++index) {
        const Ref<IColumnInfoX> column = m_copy->Item(index);
        columns[index].SetCaption(column->Caption());
        columns[index].SetVisible(!column->Hidden());
    }
    ssStub.Post();
}

void TEditTableInfoDlg::GridNotify(int code) {
    if (code == gnColumnChanged) {
        const TGridColumn* column = cgTemplate->SelectedColumn();
        if (column && cgTemplate->Focused() && m_editor->ColumnsActive())
            m_editor->ScrollColsBy(column->Index() - m_editor->ColumnIndex());
    } else if (code == gnColumnsSized) {
        m_editor->RefreshCurrentColProps();
    }
}

void TEditTableInfoDlg::accept() {
    m_editor->ApplyUpdates();
    QDialog::accept();
}

bool TEditTableInfoDlg::Execute(const Ref<ITableInfoX>& columns,
                                const Ref<ITableInfoX>& clmTemplate) {
    m_copy = columns->Clone();
    m_editor->SetTemplate(m_copy);
    if (clmTemplate)
        m_editor->SetClmTemplate(clmTemplate);
    cgTemplate->Columns().Clear();
    for (int index = 0; index < columns->Count(); ++index) {
        const Ref<IColumnInfoX> column = columns->Item(index);
        TGridColumn& shown = InsertGridColumn(index);
        shown.SetCaption(column->Caption());
        shown.SetVisible(!column->Hidden());
        if (column->Width() > 0)
            shown.SetWidth(column->Width());
    }
    RefreshCaptions();
    if (exec() != QDialog::Accepted)
        return false;
    columns->Assign(m_copy);
    const TGridColumns& shown = cgTemplate->Columns();
    for (int index = 0; index < columns->Count() && index < shown.Count(); ++index)
        columns->Item(index)->SetWidth(shown[index].Width());
    return true;
}

// The table

namespace {

const QStringList BlobActions{u"Загрузить данные"_s, u"Сохранить данные"_s};
const QColor KeyFieldColor(255, 255, 224);
const QColor UserFieldColor(224, 255, 255);

bool IsBinary(const TField& field) {
    return field.IsBlob() && field.DataType() != TFieldType::Memo &&
           field.DataType() != TFieldType::FmtMemo;
}

bool HasName(const QStringList& names, const QString& name) {
    return std::ranges::any_of(names, [&](const QString& item) { return SameText(item, name); });
}

} // namespace

TfmRegEditTable::TfmRegEditTable(QWidget* parent)
    : QDialog(parent), cgData(Make<TCoolGrid>(u"cgData")) {
    setObjectName(u"fmRegEditTable"_s);
    setWindowTitle(u"Табличные данные"_s);
    ssData.setObjectName(u"ssData"_s);
    ssSave.setObjectName(u"ssSave"_s);
    cgData->SetDataSet(&ssData);
    auto* save = Make<QPushButton>(u"btSave", u"Сохранить"_s);
    auto* cancel = Make<QPushButton>(u"btCancel", u"Отмена"_s);
    auto* exportButton = Make<QPushButton>(u"btExport", u"Экспорт"_s);
    exportButton->setToolTip(u"Экспорт таблицы в формате реестра..."_s);
    save->setDefault(true);
    Connect(save, &QPushButton::clicked, this, [this] { accept(); });
    Connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    Connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });

    QAction* newField = MakeAction(cgData, {.name = u"miNewField", .text = u"Создать поле"},
                                   [this] { NewField(); });
    miDeleteField = MakeAction(cgData, {.name = u"miDeleteField", .text = u"Удалить поле"},
                               [this] { DeleteField(); });
    auto* separator = new QAction(cgData);
    separator->setSeparator(true);
    QAction* properties = MakeAction(cgData, {.name = u"miProperties", .text = u"Свойства таблицы"},
                                     [this] { EditProperties(); });
    cgData->addActions({newField, miDeleteField, separator, properties});
    cgData->Watch(*this, [this] {
        const TGridColumn* column = cgData->SelectedColumn();
        miDeleteField->setEnabled(column && column->Field());
    });

    auto* tbEditing = new TGridToolButton(TGridTool::Editing, cgData);
    tbEditing->setObjectName(u"tbEditing"_s);
    Column{LayoutItem(cgData).Grow(), Row{tbEditing, exportButton, Stretch{}, save, cancel}}
        .AttachTo(this);
    resize(700, 450);
}

TfmRegEditTable::~TfmRegEditTable() = default;

bool TfmRegEditTable::Edit(TStream& stream, const QString& path, bool xmlMode,
                           const QString& name) {
    m_path = path;
    m_name = name;
    m_xmlMode = xmlMode;
    stream.Seek(0);
    ssData.Close();
    ssData.DestroyFields();
    ReadTableEntryEx(ssData, stream, CombineFlag::Replace);
    BuildColumns();
    const bool saved = exec() == QDialog::Accepted;
    const auto close = qScopeGuard([this] {
        ssData.Close();
        ssSave.Close();
    });
    if (saved) {
        PostPending();
        stream.Clear();
        if (ssData.Fields().Count() > 0) {
            CopyTable(ssSave, ColumnOrder(), false);
            WriteTableEntry(ssSave, stream);
        }
    }
    return saved;
}

void TfmRegEditTable::accept() {
    PostPending();
    QDialog::accept();
}

void TfmRegEditTable::PostPending() {
    if (ssData.Active())
        ssData.CheckBrowseMode();
}

TGridColumn& TfmRegEditTable::AddColumn(const TField& field) {
    TGridColumn& column = cgData->Columns().AddField(field);
    if (IsBinary(field)) {
        column.SetEditStyle(ebsPickList);
        column.SetPickList(BlobActions);
        column.OnCloseUpList = [this](const QStringList&, int index) {
            if (index == 0)
                LoadBlob();
            else if (index == 1)
                SaveBlob();
            return false;
        };
    }
    return column;
}

void TfmRegEditTable::BuildColumns() {
    cgData->SetDataSet(nullptr);
    cgData->Columns().Clear();
    cgData->SetDataSet(&ssData);
    for (const TField* field : ssData.Fields())
        AddColumn(*field);
    RefreshColors();
}

void TfmRegEditTable::RefreshColors() {
    QStringList keys;
    for (const QString& key : SplitFieldNames(ssData.KeyFieldNames))
        if (ssData.FindField(key))
            keys << key;
    const QStringList users = FromCommaText(ssData.GetParam(UserFieldsParam));
    TGridOrder& order = cgData->Order();
    for (TGridColumn* column : cgData->Columns()) {
        const QString field = column->FieldName();
        column->SetColor(HasName(keys, field)    ? KeyFieldColor
                         : HasName(users, field) ? UserFieldColor
                                                 : QColor());
        if (order.Direction(*column) != sdNone)
            order.SortBy(*column, sdNone, true);
    }
    // The key columns show their sort marks, and the records stand in the order of the keys.
    for (const QString& key : keys)
        if (TGridColumn* column = cgData->Columns().ColumnByFieldName(key))
            order.SortBy(*column, sdAscending, true);
    if (ssData.Active())
        ssData.SetIndexFieldNames(keys.join(u';'));
}

QString TfmRegEditTable::ColumnOrder() const {
    QStringList names;
    for (const TGridColumn* column : cgData->Columns())
        if (column->Field())
            names << column->FieldName();
    for (const TField* field : ssData.Fields())
        if (!HasName(names, field->FieldName()))
            names << field->FieldName();
    return names.join(u';');
}

void TfmRegEditTable::CopyTable(TStaticSet& target, const QString& fieldNames, bool selected) {
    target.Close();
    AssignFields(target, ssData, fieldNames);
    target.Params().Clear();
    target.Params().Merge(ssData.Params());
    target.KeyFieldNames = ssData.KeyFieldNames;
    if (!selected || cgData->Selection().IsEmpty()) {
        PumpMappedData(target, ssData);
        return;
    }
    target.Open();
    cgData->Selection().ForEach([&] {
        target.Append();
        PasteRecord(target, CopyRecord(ssData, fieldNames), fieldNames);
        target.Post();
        return true;
    });
}

bool TfmRegEditTable::EditProperties() {
    PostPending();
    if (!m_keyDialog)
        m_keyDialog = std::make_unique<TfmKeyFieldDlg>(this);
    m_keyDialog->SetSingleKey(m_singleKey);
    QString keys = ssData.KeyFieldNames;
    QString users = ssData.GetParam(UserFieldsParam);
    if (!m_keyDialog->Execute(SplitFieldNames(AllFieldNames(ssData)), keys, users))
        return false;
    ssData.KeyFieldNames = keys;
    ssData.SetParam(UserFieldsParam, users);
    RefreshColors();
    return true;
}

void TfmRegEditTable::AddNewField(TNewFieldType type, const QString& name, int size) {
    switch (type) {
    case TNewFieldType::String:
        ssData.AddField<TStringField>(name, size > 0 ? size : 20);
        break;
    case TNewFieldType::Integer:
        ssData.AddField<TIntegerField>(name);
        break;
    case TNewFieldType::Float:
        ssData.AddField(name, TFieldType::Float);
        break;
    case TNewFieldType::Boolean:
        ssData.AddField<TWordBoolField>(name);
        break;
    case TNewFieldType::Memo:
        ssData.AddField(name, TFieldType::Memo);
        break;
    case TNewFieldType::Blob:
        ssData.AddField(name, TFieldType::Blob);
        break;
    }
}

void TfmRegEditTable::NewField() {
    TfmNewField dialog(this);
    if (!dialog.Execute())
        return;
    const QString name = dialog.FieldName();
    if (ssData.FindField(name))
        throw Exception(u"Поле \"%1\" уже есть в таблице"_s.arg(name));
    PostPending();
    // A table without fields is closed and has no records to keep.
    const bool hadFields = ssData.Active();
    if (hadFields)
        AssignData(ssSave, ssData);
    const QString order = ssData.IndexFieldNames();
    ssData.Close();
    try {
        AddNewField(dialog.FieldType(), name, dialog.FieldSize());
        ssData.Open();
        if (hadFields)
            PumpMappedData(ssData, ssSave);
    } catch (...) {
        // Back to the fields and records that were there.
        ssData.Close();
        if (hadFields) {
            AssignFields(ssData, ssSave);
            PumpMappedData(ssData, ssSave);
            ssData.SetIndexFieldNames(order);
        } else {
            ssData.DestroyFields();
        }
        ssSave.Close();
        BuildColumns();
        throw;
    }
    ssSave.Close();
    ssData.SetIndexFieldNames(order);
    ssData.First();
    AddColumn(ssData.FieldByName(name));
    RefreshColors();
}

void TfmRegEditTable::DeleteField() {
    const TGridColumn* column = cgData->SelectedColumn();
    if (!column || !column->Field())
        return;
    const QString name = column->FieldName();
    PostPending();
    const auto without = [&name](const QString& names, QChar separator) {
        QStringList kept;
        for (const QString& item : SplitFieldNames(names)) {
            const QString field =
                item.endsWith(u" DESC"_s, Qt::CaseInsensitive) ? item.chopped(5).trimmed() : item;
            if (!SameText(field, name))
                kept << item;
        }
        return kept.join(separator);
    };
    const QString order = without(ssData.IndexFieldNames(), u';');
    ssData.SetIndexFieldNames(order);
    ssData.KeyFieldNames = without(ssData.KeyFieldNames, u';');
    cgData->Columns().Delete(*cgData->Columns().ColumnByFieldName(name));
    QStringList rest = SplitFieldNames(AllFieldNames(ssData));
    rest.removeIf([&name](const QString& field) { return SameText(field, name); });
    if (rest.isEmpty()) {
        // Without fields the table holds nothing, and stays closed until a field is added.
        ssData.Close();
        ssData.DestroyFields();
        return;
    }
    CopyTable(ssSave, rest.join(u';'), false);
    ssData.Close();
    AssignFields(ssData, ssSave);
    PumpMappedData(ssData, ssSave);
    ssSave.Close();
    ssData.SetIndexFieldNames(order);
    ssData.First();
    RefreshColors();
}

void TfmRegEditTable::LoadBlob() {
    const TGridColumn* column = cgData->SelectedColumn();
    if (!column || !column->Field())
        return;
    TFileDialog dialog{u"Загрузить данные"_s, u"Все файлы (*)|*"_s};
    const QString file = dialog.Open();
    if (file.isEmpty())
        return;
    const QByteArray bytes = ReadFile(file);
    const bool editing = ssData.IsEditing();
    if (!editing)
        ssData.Edit();
    column->Field()->SetAsBytes(bytes);
    if (!editing)
        ssData.Post();
}

void TfmRegEditTable::SaveBlob() {
    const TGridColumn* column = cgData->SelectedColumn();
    if (!column || !column->Field())
        return;
    TFileDialog dialog{u"Сохранить данные"_s, u"Все файлы (*)|*"_s};
    const QString file = dialog.Save();
    if (!file.isEmpty())
        SaveFile(file, column->Field()->AsBytes());
}

void TfmRegEditTable::Export() {
    PostPending();
    if (!ssData.Active() || ssData.IsEmpty())
        return;
    if (ssData.KeyFieldNames.isEmpty())
        EditProperties();
    if (m_singleKey && ssData.KeyFieldNames.isEmpty())
        throw Exception(u"Не задано ключевое поле"_s);
    if (ssData.KeyFieldNames.isEmpty() &&
        RussMessageDlg(u"Не задано ключевое поле, вы уверены, что хотите продолжить?"_s,
                       MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
        return;
    TFileDialog dialog{u"Экспорт таблицы"_s, u"Реестр в XML (*.xml)|*.xml"_s, u"xml"_s,
                       m_name + u".xml"_s};
    dialog.confirmOverwrite = false;
    const QString file = dialog.Save();
    if (file.isEmpty())
        return;
    int flags = m_xmlMode ? 0 : ExportFlag::Hex;
    if (FileExists(file)) {
        const Button answer =
            MessageView(u"Файл существует. Дописать его?"_s, u"Запрос"_s, MsgType::Confirmation,
                        Button::Yes | Button::No | Button::Cancel);
        if (answer == Button::Cancel)
            return;
        if (answer == Button::Yes)
            flags |= ExportFlag::Append;
    }
    const auto close = qScopeGuard([this] { ssSave.Close(); });
    CopyTable(ssSave, ColumnOrder(), true);
    ExportTableToXML(ssSave, file, m_path, flags, m_name);
}

} // namespace tessara::columnedit
