#include "plugins/farregedit/RegValues.h"

#include "columnedit/TableDialogs.h"
#include "framework/model/RegistryProgram.h"
#include "platform/api/ScriptHost.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/data/PackedTable.h"
#include "platform/grid/CellLook.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "plugins/farregedit/RegDialogs.h"
#include "plugins/farregedit/RegEdit.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

namespace tessara::farregedit {

namespace {

constexpr int ShownTextLength = 64;
/// The type that a new value starts with, until the user picks another from the type menu.
constexpr int NewValueType = RegType::String;

struct TTypeInfo {
    int Code;
    QStringView Caption;
    QStringView Icon;
};

constexpr TTypeInfo Types[] = {
    {RegType::Integer, u"Целое число", u"code-variable"},
    {RegType::Float, u"Дробное число", u"format-precision-more"},
    {RegType::String, u"Текстовое значение", u"draw-text"},
    {RegType::Boolean, u"Логическое значение", u"checkbox"},
    {RegType::Binary, u"Бинарные данные", u"application-octet-stream"},
    {RegType::Table, u"Таблица", u"table"},
    {RegType::Program, u"Программа", u"text-x-script"},
    {RegType::FileName, u"Имя файла", u"document-open"},
};

const TTypeInfo* FindType(int type) {
    for (const TTypeInfo& info : Types) {
        if (info.Code == type)
            return &info;
    }
    return nullptr;
}

QIcon TypeIcon(int type) {
    if (type == RegType::Layout)
        return Icon(u"view-list-details");
    const TTypeInfo* info = FindType(type);
    return info ? Icon(info->Icon) : QIcon();
}

QString SizeText(int size) {
    return u"Размер ("_s + QString::number(size) + u')';
}

bool ShowsSize(int type) {
    return type == RegType::Binary || type == RegType::Table || type == RegType::Program;
}

bool IsTextType(int type) {
    return type == RegType::String || type == RegType::Program || type == RegType::FileName ||
           type == RegType::Layout;
}

bool IsNumberType(int type) {
    return type == RegType::Integer || type == RegType::Float || type == RegType::Boolean;
}

/// The bytes of a value given another type: any bytes are binary data, text stays text, and a
/// number or a text that reads as the new type becomes it. Nothing when it does not convert.
std::optional<QByteArray> Converted(int from, const QByteArray& data, int to) {
    if (from == to || data.isEmpty() || to == RegType::Binary)
        return data;
    if (!IsTextType(from) && !IsNumberType(from))
        return std::nullopt;
    const QString text =
        IsTextType(from) ? FromWin1251(data) : exchange::EncodeValueText(from, data);
    if (IsTextType(to))
        return IsTextType(from) ? data : ToWin1251(text);
    switch (to) {
    case RegType::Integer:
        if (const auto number = TryStrToInt(text))
            return exchange::NumberBytes<qint32>(*number);
        break;
    case RegType::Float:
        if (const auto number = TryStrToFloat(text.trimmed()))
            return exchange::NumberBytes<double>(*number);
        break;
    case RegType::Boolean:
        if (const auto number = TryStrToFloat(text.trimmed()))
            return exchange::NumberBytes<qint16>(*number != 0 ? -1 : 0);
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

QString TypeCaption(int type) {
    const TTypeInfo* info = FindType(type);
    return info ? info->Caption.toString() : QString();
}

QString ValueText(int type, const QByteArray& data) {
    switch (type) {
    case RegType::Integer:
        return QString::number(exchange::ValueNumber<qint32>(data));
    case RegType::Float:
        return FloatToStr(exchange::ValueNumber<double>(data));
    case RegType::String: {
        const QString text = FromWin1251(data);
        if (data.size() > ShownTextLength)
            return EscapeToOneLine(text.left(ShownTextLength)) + u"..."_s;
        return EscapeToOneLine(text);
    }
    case RegType::Binary:
    case RegType::Table:
    case RegType::Program:
        return SizeText(data.size());
    case RegType::FileName:
        return FromWin1251(data);
    case RegType::Layout:
        return u"Раскладка"_s;
    default:
        return {};
    }
}

QString UniqueValueName(QString name, const QStringList& others) {
    if (name.isEmpty())
        name = u"Параметр #1"_s;
    const auto taken = [&] {
        return std::any_of(others.begin(), others.end(), [&](const QString& other) {
            return other.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    while (taken()) {
        const qsizetype mark = name.indexOf(u'#');
        const QString stem = mark < 0 ? name + u' ' : name.left(mark);
        const int number = mark < 0 ? 0 : TryStrToInt(name.mid(mark + 1)).value_or(0);
        name = stem + u'#' + QString::number(number + 1);
    }
    return name;
}

TRegValueGrid::TRegValueGrid(TaxRegEdit& section)
    : m_section(section), cgEntries(Make<TCoolGrid>(u"cgEntries")),
      pmDataTypes(new QMenu(&section.Form())) {
    ssEntries.AddField(u"ID"_s, TFieldType::Integer);
    ssEntries.AddField(u"NodeID"_s, TFieldType::Integer);
    ssEntries.AddField(u"Name"_s, TFieldType::String, 80);
    ssEntries.AddField(u"DataType"_s, TFieldType::Integer);
    ssEntries.AddField(u"Info"_s, TFieldType::Blob);
    TField& size = ssEntries.AddField(u"InfoSize"_s, TFieldType::Integer);
    size.SetFieldKind(TFieldKind::Calculated);
    ssEntries.OnCalcFields = [this, &size] {
        const QByteArray info = ssEntries[u"Info"_s].AsBytes();
        size.SetValue(info.isEmpty() ? Variant() : Variant(int(info.size())));
    };
    ssEntries[u"Name"_s].SetDisplayLabel(u"Имя"_s);
    Build();
}

void TRegValueGrid::Build() {
    cgEntries->SetDataSet(&ssEntries);
    cgEntries->SetOptions(DefaultGridOptions | goStretchLast | goMultiSelect);
    TGridColumn& type = cgEntries->Columns().Add(
        {.name = u"clType"_s, .caption = u"Тип"_s, .width = 160, .readOnly = true});
    type.OnGetText = [this] { return TypeCaption(CurrentType()); };
    type.OnGetImage = [this] { return TypeIcon(CurrentType()); };
    cgEntries->Columns().Add({.fieldName = u"Name"_s, .width = 150});
    TGridColumn& value =
        cgEntries->Columns().Add({.name = u"clValue"_s, .caption = u"Значение"_s, .width = 200});
    m_valueColumn = &value;
    value.OnGetText = [this] {
        const int type = CurrentType();
        if (ShowsSize(type))
            return SizeText(ssEntries[u"InfoSize"_s].AsInteger());
        return ValueText(type, CurrentInfo());
    };
    value.OnGetEditText = [this] {
        const int type = CurrentType();
        if (type == RegType::String)
            return EscapeToOneLine(FromWin1251(CurrentInfo()));
        return ValueText(type, CurrentInfo());
    };
    value.OnCanEdit = [this] {
        // The blank row of a node without values takes typing too: it becomes a new value.
        const bool blank = ssEntries.Active() && ssEntries.IsEmpty() && !ssEntries.IsEditing();
        const int type = blank ? NewValueType : CurrentType();
        // A Boolean changes through its check box only.
        return m_section.Node() && type != RegType::None && type <= RegType::FileName;
    };
    value.OnSetText = [this](const QString& text) {
        switch (CurrentType()) {
        case RegType::Integer:
            StoreInfo(exchange::NumberBytes<qint32>(TryStrToInt(text).value_or(0)));
            break;
        case RegType::Float:
            StoreInfo(exchange::NumberBytes<double>(TryStrToFloat(text).value_or(0)));
            break;
        case RegType::String:
            StoreInfo(ToWin1251(UnescapeOneLine(text)));
            break;
        case RegType::FileName:
            StoreInfo(ToWin1251(text));
            break;
        case RegType::None:
            // The typing stays in the cell, for the user to pick a type and try again.
            throw Exception(u"У значения не задан тип: выберите тип значения в его меню"_s);
        default: // a Boolean by its check box, the others by their buttons
            break;
        }
    };
    value.OnGetCheckState = [this] {
        return CheckStateOf(exchange::ValueNumber<qint16>(CurrentInfo()) != 0);
    };
    value.OnSetCheckState = [this](TMultiCheckState state) {
        if (m_section.Node() && CurrentType() == RegType::Boolean)
            StoreInfo(exchange::NumberBytes<qint16>(state == mcsChecked ? -1 : 0));
    };
    value.OnDrawCell = [this](TDrawInfo& info) {
        auto& look = static_cast<TCellLook&>(info);
        if (CurrentType() == RegType::Boolean) {
            look.style |= ebsCheck;
            look.check = CheckStateOf(exchange::ValueNumber<qint16>(CurrentInfo()) != 0);
            look.text.clear();
        } else {
            look.style &= ~TEditorButtonStyles(ebsCheck);
        }
    };
    value.OnEditButtonClick = [this] { EditValue(); };
    value.OnCloseUpList = [this](const QStringList&, int index) {
        if (index == 0)
            LoadBinary();
        else if (index == 1)
            SaveBinary();
        return false;
    };
    ssEntries.BeforePost = [this] { PostEntry(); };
    ssEntries.BeforeDelete = [this] { DeleteEntry(); };
    ssEntries.OnNewRecord = [this] {
        ssEntries[u"DataType"_s].SetAsInteger(NewValueType);
        if (m_section.Node())
            ssEntries[u"NodeID"_s].SetAsInteger(m_section.Node()->Id());
    };
    ssEntries.OnDataScrolled = [this] { EntryScrolled(); };
    cgEntries->OnCustomize = [this] { m_section.ShowProperties(true); };
    cgEntries->OnKeyMission = [this](TKeyMission mission) {
        if (mission != kmRefresh)
            return false;
        LoadEntries(0);
        return true;
    };

    for (const TTypeInfo& info : Types) {
        QAction* action = pmDataTypes->addAction(Icon(info.Icon), info.Caption.toString());
        action->setObjectName(u"miType"_s + QString::number(info.Code));
        action->setCheckable(true);
        const int code = info.Code;
        Connect(action, &QAction::triggered, &m_section.Form(),
                [this, code] { SetValueType(code); });
    }
    pmDataTypes->addSeparator();
    QAction* clear = pmDataTypes->addAction(u"Очистить параметр"_s);
    clear->setObjectName(u"miClearValue"_s);
    Connect(clear, &QAction::triggered, &m_section.Form(), [this] { ClearValue(); });
    QAction* properties = pmDataTypes->addAction(u"Свойства..."_s);
    properties->setObjectName(u"miValueProperties"_s);
    Connect(properties, &QAction::triggered, &m_section.Form(),
            [this] { m_section.ShowProperties(true); });
    cgEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(cgEntries, &QWidget::customContextMenuRequested, &m_section.Form(),
            [this](const QPoint& at) {
                m_section.UpdateActions();
                pmDataTypes->exec(cgEntries->mapToGlobal(at));
            });
}

void TRegValueGrid::LoadEntries(int keepId) {
    if (ssEntries.IsEditing())
        ssEntries.Cancel();
    const int current =
        keepId ? keepId
               : (ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"ID"_s].AsInteger() : 0);
    m_section.Loading() = true;
    const auto done = qScopeGuard([this] { m_section.Loading() = false; });
    ssEntries.Close();
    ssEntries.Open();
    if (m_section.Node()) {
        TStream data(m_section.Node()->EntryTable()->Data().Bytes());
        UnPackStoredData(data, ssEntries, DefaultPackOptions);
    }
    if (!current || !ssEntries.Locate(u"ID"_s, current))
        ssEntries.First();
    m_section.Loading() = false;
    EntryScrolled();
    m_section.UpdateActions();
}

void TRegValueGrid::ShowFirstColumn() {
    const QList<TGridColumn*>& shown = cgEntries->Columns().Shown();
    if (!shown.isEmpty())
        cgEntries->SetSelectedColumn(*shown.first());
    cgEntries->View().ColumnBar().setValue(0);
}

int TRegValueGrid::CurrentType() const {
    return ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"DataType"_s].AsInteger()
                                                      : RegType::None;
}

QByteArray TRegValueGrid::CurrentInfo() const {
    return ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"Info"_s].AsBytes()
                                                      : QByteArray();
}

void TRegValueGrid::StoreInfo(const QByteArray& bytes) {
    if (!m_section.Node())
        return;
    if (!ssEntries.IsEditing())
        ssEntries.Edit();
    ssEntries[u"Info"_s].SetAsBytes(bytes);
    ssEntries.Post();
}

void TRegValueGrid::PostEntry() {
    if (m_section.Loading())
        return;
    if (!m_section.Node())
        throw Exception(u"Значения можно изменять только у выбранного узла"_s);
    const bool inserting = ssEntries.State() == TDataSetState::Insert;
    const int id = ssEntries[u"ID"_s].AsInteger();
    Ref<IRegistryEntry> entry = inserting ? nullptr : m_section.Node()->EntryById(id);
    if (!inserting && !entry)
        throw Exception(u"Значение \"%1\" уже удалено"_s.arg(ssEntries[u"Name"_s].AsString()));
    QStringList others = m_section.Node()->EntryNames();
    if (entry)
        others.removeOne(entry->Name());
    const QString name = UniqueValueName(ssEntries[u"Name"_s].AsString(), others);
    if (name != ssEntries[u"Name"_s].AsString())
        ssEntries[u"Name"_s].SetAsString(name);
    const int type = ssEntries[u"DataType"_s].AsInteger();
    const QByteArray info = ssEntries[u"Info"_s].AsBytes();
    if (inserting) {
        entry = m_section.Node()->Entry(name);
        entry->SetData(info, type);
        ssEntries[u"ID"_s].SetAsInteger(entry->Id());
        ssEntries[u"NodeID"_s].SetAsInteger(m_section.Node()->Id());
        return;
    }
    if (entry->Name() != name)
        entry->SetName(name);
    if (entry->DataType() != type)
        entry->SetDataType(type);
    // The bytes are written only when they changed: a new type converts them, or leaves them.
    if (entry->Data() != info)
        entry->SetData(info);
}

void TRegValueGrid::DeleteEntry() {
    if (m_section.Loading() || !m_section.Node())
        return;
    if (const Ref<IRegistryEntry> entry =
            m_section.Node()->EntryById(ssEntries[u"ID"_s].AsInteger()))
        entry->Delete();
}

void TRegValueGrid::EntryScrolled() {
    if (m_section.Loading() || !m_valueColumn)
        return;
    TEditorButtonStyles style;
    switch (CurrentType()) {
    case RegType::Boolean:
        style = ebsCheck;
        break;
    case RegType::Binary:
        style = ebsPickList;
        m_valueColumn->SetPickList({u"Загрузить данные"_s, u"Сохранить данные"_s});
        break;
    case RegType::String:
    case RegType::Table:
    case RegType::Program:
    case RegType::FileName:
        style = ebsEllipsis;
        break;
    default:
        break;
    }
    m_valueColumn->SetEditStyle(style);
    m_section.UpdateActions();
}

void TRegValueGrid::SetValueType(int type) {
    if (!m_section.Node() || !ssEntries.Active())
        return;
    const bool blank = ssEntries.IsEmpty() && !ssEntries.IsEditing();
    const int from = blank ? RegType::None : CurrentType();
    const QByteArray info = blank ? QByteArray() : CurrentInfo();
    std::optional<QByteArray> converted = Converted(from, info, type);
    if (!converted) {
        const QString question =
            u"Значение \"%1\" не преобразуется в тип \"%2\". Очистить значение и сменить тип?"_s
                .arg(ssEntries[u"Name"_s].AsString(), TypeCaption(type));
        // The answer that loses the value is not the one that Enter gives.
        if (MessageView(question, u"Подтверждение"_s, MsgType::Confirmation,
                        Button::Yes | Button::No, Button::No) != Button::Yes)
            return;
        converted = QByteArray();
    }
    if (blank)
        ssEntries.Append();
    else if (!ssEntries.IsEditing())
        ssEntries.Edit();
    ssEntries[u"DataType"_s].SetAsInteger(type);
    if (*converted != info)
        ssEntries[u"Info"_s].SetAsBytes(*converted);
    ssEntries.Post();
    EntryScrolled();
}

void TRegValueGrid::ClearValue() {
    if (!CurrentInfo().isEmpty())
        StoreInfo({});
}

void TRegValueGrid::EditValue() {
    if (!m_section.Node() || !ssEntries.Active() || ssEntries.IsEmpty())
        return;
    if (ssEntries.State() == TDataSetState::Insert)
        ssEntries.Post();
    switch (CurrentType()) {
    case RegType::String:
        if (const auto text = EnterText(u"Строковый параметр"_s, FromWin1251(CurrentInfo())))
            StoreInfo(ToWin1251(*text));
        break;
    case RegType::Program:
        EditProgram();
        break;
    case RegType::Table:
        EditTable();
        break;
    case RegType::FileName: {
        TFileDialog dialog{.title = u"Имя файла"_s, .fileName = FromWin1251(CurrentInfo())};
        dialog.filter = u"Все файлы (*.*)|*.*"_s;
        const QString file = dialog.Open();
        if (!file.isEmpty())
            StoreInfo(ToWin1251(file));
        break;
    }
    case RegType::Binary:
        LoadBinary();
        break;
    default:
        break;
    }
}

void TRegValueGrid::EditProgram() {
    const QString name = ssEntries[u"Name"_s].AsString();
    const Ref<IUlxScriptExecutor> executor = As<IUlxScriptExecutor>(m_section.Project());
    const Ref<IUlxServer> server = executor ? As<IUlxServer>(executor) : nullptr;
    if (!server) {
        if (const auto text = EnterText(u"Параметр программа"_s, FromWin1251(CurrentInfo())))
            StoreInfo(ToWin1251(*text));
        return;
    }
    if (!m_section.Node()->Entry(name)->Exists())
        throw Exception(u"TUlxProgramEntry.Create: Переданы ошибочные параметры"_s);
    const Ref<IUlxProgram> program =
        MakeRef<TRegistryProgram>(m_section.Node(), name, [this](const QString&) {
            Post(&m_section.Form(), [this] { m_section.ProgramChanged(); });
        });
    m_section.ProgramHanded();
    server->Execute(UlxAction::Edit, program);
}

void TRegValueGrid::EditTable() {
    TModal<columnedit::TfmRegEditTable> dialog;
    dialog->SetSingleKey(true);
    TStream stream(CurrentInfo());
    if (dialog->Edit(stream, m_section.Node()->Path(), !RegOptions().HexTables(),
                     ssEntries[u"Name"_s].AsString()))
        StoreInfo(stream.Bytes());
}

void TRegValueGrid::LoadBinary() {
    TFileDialog dialog{.title = u"Загрузить данные"_s, .filter = u"Все файлы (*.*)|*.*"_s};
    const QString file = dialog.Open();
    if (!file.isEmpty())
        StoreInfo(ReadFile(file));
}

void TRegValueGrid::SaveBinary() {
    TFileDialog dialog{.title = u"Сохранить данные"_s,
                       .filter = u"Все файлы (*.*)|*.*"_s,
                       .fileName = ssEntries[u"Name"_s].AsString()};
    const QString file = dialog.Save();
    if (!file.isEmpty())
        SaveFile(file, CurrentInfo());
}

QStringList TRegValueGrid::SelectedValueNames() const {
    QStringList names;
    if (!ssEntries.Active() || ssEntries.IsEmpty())
        return names;
    if (!cgEntries->Selection().IsEmpty()) {
        auto& entries = const_cast<TStaticSet&>(ssEntries);
        const TBookmark kept = entries.Bookmark();
        for (const TBookmark record : cgEntries->Selection().Items()) {
            if (entries.TryGotoBookmark(record))
                names << entries[u"Name"_s].AsString();
        }
        entries.TryGotoBookmark(kept);
    }
    if (names.isEmpty())
        names << ssEntries[u"Name"_s].AsString();
    return names;
}

} // namespace tessara::farregedit
