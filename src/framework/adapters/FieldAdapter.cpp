#include "framework/adapters/FieldAdapter.h"

#include "platform/com/Members.h"
#include "platform/data/DateFields.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/NumericFields.h"
#include "platform/data/PackedTable.h"
#include "platform/data/TextFields.h"

namespace tessara {

// Conversions

Variant FieldBytesToVariant(const TField& field) {
    const std::optional<QByteArray> bytes = field.RawData();
    return bytes ? Variant(*bytes) : Variant::Null();
}

void VariantToField(TField& field, const Variant& value) {
    if (value.IsEmpty())
        return field.IsBlob() ? field.SetAsString({}) : field.Clear();
    if (value.IsNull())
        return field.Clear();
    if (value.IsObject()) {
        const Ref<IStream> stream = As<IStream>(value.ToObject());
        if (!stream)
            return field.Clear();
        TStream& data = stream->Data();
        if (field.IsBlob())
            return field.SetAsBytes(data.ReadBytes(data.Remaining()));
        QByteArray buffer(field.DataSize(), '\0');
        const QByteArray read = data.ReadBytes(std::min<qint64>(data.Remaining(), buffer.size()));
        buffer.replace(0, read.size(), read);
        return field.SetRawData(buffer);
    }
    if (value.IsBytes()) {
        const QByteArray bytes = value.ToBytes();
        if (field.IsBlob())
            return field.SetAsBytes(bytes);
        // An array read from RawData has exactly the data size, and must go back the same way.
        if (bytes.size() >= field.DataSize())
            field.SetRawData(bytes.left(field.DataSize()));
        return;
    }
    field.SetValue(value);
}

Variant RecordToVariant(const TDataSet& dataSet) {
    std::vector<Variant> items;
    for (const TField* field : dataSet.Fields())
        items.push_back(FieldBytesToVariant(*field));
    return Variant::Array(std::move(items));
}

int FieldTypeCode(const TField& field) {
    // Tested in this order, since several classes descend from others here.
    if (dynamic_cast<const TStringField*>(&field))
        return 1;
    if (dynamic_cast<const TSmallintField*>(&field) || dynamic_cast<const TBooleanField*>(&field))
        return 2;
    if (dynamic_cast<const TLargeintField*>(&field))
        return -1;
    if (dynamic_cast<const TIntegerField*>(&field))
        return 3;
    if (dynamic_cast<const TDateField*>(&field))
        return 5;
    if (dynamic_cast<const TTimeField*>(&field))
        return 6;
    if (dynamic_cast<const TDateTimeField*>(&field))
        return 7;
    if (dynamic_cast<const TBCDField*>(&field))
        return 10;
    if (dynamic_cast<const TFloatField*>(&field))
        return 4;
    if (dynamic_cast<const TBlobField*>(&field))
        return 9;
    return -1;
}

namespace {

std::optional<TFieldType> FieldTypeOfCode(int code) {
    switch (code) {
    case 1:
        return TFieldType::String;
    case 2:
        return TFieldType::Smallint;
    case 3:
        return TFieldType::Integer;
    case 4:
        return TFieldType::Float;
    case 5:
        return TFieldType::Date;
    case 6:
        return TFieldType::Time;
    case 7:
        return TFieldType::DateTime;
    case 9:
        return TFieldType::Blob;
    case 10:
        return TFieldType::BCD;
    default:
        return std::nullopt;
    }
}

TField& Attach(std::unique_ptr<TField> field, const QString& name, TDataSet& dataSet) {
    return dataSet.AddField(std::move(field), name);
}

TNumericField* Numeric(TField& field) {
    return dynamic_cast<TNumericField*>(&field);
}

} // namespace

TField& CreateFieldOfType(const QString& name, int code, TDataSet& dataSet) {
    const std::optional<TFieldType> type = FieldTypeOfCode(code);
    if (!type)
        throw EDatabaseError(u"Тип поля [%1] не определен"_s.arg(code));
    return Attach(NewField(*type), name, dataSet);
}

TField& CreateFieldOfClass(const QString& name, const QString& className, TDataSet& dataSet) {
    std::unique_ptr<TField> field = NewField(className);
    if (!field)
        throw Exception(u"Класс %1 не найден"_s.arg(className));
    return Attach(std::move(field), name, dataSet);
}

std::vector<Variant> VariantToList(const Variant& values) {
    if (!values.IsArray())
        return {values};
    return values.Items();
}

std::unique_ptr<TDataSet> TransporterFromStream(IUnknown* intf) {
    Ref<IStream> stream = As<IStream>(intf);
    if (const Ref<IPersistStream> persist = As<IPersistStream>(intf)) {
        stream = MakeStream();
        try {
            persist->Save(stream, false);
        } catch (const std::exception&) {
            return nullptr;
        }
        stream->Data().Seek(0);
    }
    if (!stream)
        return nullptr;
    TStream data(stream->Data().Bytes());
    data.Seek(stream->Data().Position() < data.Size() ? stream->Data().Position() : 0);
    return std::make_unique<TTransporter>(data);
}

TDataSet* GetDataSetOrTransporter(IUnknown* intf, bool& owned) {
    owned = false;
    if (!intf)
        return nullptr;
    if (const Ref<IVCLObject> adapter = As<IVCLObject>(intf)) {
        if (auto* dataSet = dynamic_cast<TDataSet*>(adapter->Wrapped()))
            return dataSet;
    }
    std::unique_ptr<TDataSet> transporter = TransporterFromStream(intf);
    owned = transporter != nullptr;
    return transporter.release();
}

// The blob stream

namespace {

/// The bytes of a blob field, which reach the field when the stream is released.
class TDBStmAdapter : public TInterfacedObject<IStream> {
public:
    TDBStmAdapter(TField& field, Ref<IUnknown> owner)
        : m_field(&field), m_owner(std::move(owner)), m_stream(field.AsBytes()),
          m_original(m_stream.Bytes()) {}
    ~TDBStmAdapter() override {
        try {
            if (m_field && m_stream.Bytes() != m_original)
                m_field->SetAsBytes(m_stream.Bytes());
        } catch (const std::exception&) { // a field that refuses keeps its old value
        }
    }

    TStream& Data() override { return m_stream; }

private:
    QPointer<TField> m_field;
    Ref<IUnknown> m_owner;
    TStream m_stream;
    QByteArray m_original;
};

} // namespace

// TFieldAdapter

TFieldAdapter::TFieldAdapter()
    : m_events(AddConnectionPoint(IFieldEvents::Members(), SinkCount::Single,
                                  [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TFieldAdapter::~TFieldAdapter() {
    Connected(false);
}

void TFieldAdapter::Connected(bool connected) {
    auto* field = dynamic_cast<TField*>(Wrapped());
    if (!field || connected == m_hooked)
        return;
    m_hooked = connected;
    if (!connected) {
        field->OnGetText = std::move(m_savedGetText);
        field->OnSetText = std::move(m_savedSetText);
        field->OnValidate = std::move(m_savedValidate);
        field->OnChange = std::move(m_savedChange);
        return;
    }
    m_savedGetText = std::exchange(field->OnGetText, [this](QString& text, bool display) {
        if (m_savedGetText)
            m_savedGetText(text, display);
        if (!m_events.HasSinks())
            return;
        Variant value = text;
        m_events.Fire(&IFieldEvents::OnGetText, Self(), value, display);
        text = value.ToString();
    });
    m_savedSetText = std::exchange(field->OnSetText, [this](const QString& text) {
        if (m_savedSetText)
            m_savedSetText(text);
        else
            Field().SetDefaultText(text);
        m_events.Fire(&IFieldEvents::OnSetText, Self(), text);
    });
    m_savedValidate = std::exchange(field->OnValidate, [this] {
        Fire(m_savedValidate);
        m_events.Fire(&IFieldEvents::OnValidate, Self());
    });
    m_savedChange = std::exchange(field->OnChange, [this] {
        Fire(m_savedChange);
        m_events.Fire(&IFieldEvents::OnChange, Self());
    });
}

int TFieldAdapter::AsInteger() {
    TField& field = Field();
    if (!field.IsBlob())
        return field.AsInteger();
    TStream bytes(field.AsBytes());
    return bytes.Read<qint32>();
}

void TFieldAdapter::SetAsInteger(int value) {
    TField& field = Field();
    if (!field.IsBlob())
        return field.SetAsInteger(value);
    TStream bytes;
    bytes.Write<qint32>(value);
    field.SetAsBytes(bytes.Bytes());
}

QString TFieldAdapter::DisplayFormat() {
    TField& field = Field();
    return Numeric(field) ? field.DisplayFormat() : QString();
}

void TFieldAdapter::SetDisplayFormat(const QString& format) {
    if (TNumericField* field = Numeric(Field()))
        field->SetDisplayFormat(format);
}

QString TFieldAdapter::EditFormat() {
    TField& field = Field();
    return Numeric(field) ? field.EditFormat() : QString();
}

void TFieldAdapter::SetEditFormat(const QString& format) {
    if (TNumericField* field = Numeric(Field()))
        field->SetEditFormat(format);
}

Ref<IAbstractDataSet> TFieldAdapter::LookupDataSet() {
    return GetDataSetAdapter({}, Field().LookupDataSet());
}

void TFieldAdapter::SetLookupDataSet(const Ref<IUnknown>& dataSet) {
    TField& field = Field();
    field.SetLookupDataSet(AdaptedAs<TDataSet>(dataSet.Get(), u"TDataSet"_s));
    m_lookupDataSet = dataSet;
}

void TFieldAdapter::SetFieldKind(int kind) {
    if (kind < 0 || kind > int(TFieldKind::Aggregate))
        throw EListError(kind);
    Field().SetFieldKind(TFieldKind(kind));
}

bool TFieldAdapter::Visible() {
    auto* field = dynamic_cast<TField*>(Wrapped());
    return !field || field->Visible();
}

void TFieldAdapter::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > int(TFieldAlignment::Center))
        throw EListError(alignment);
    Field().SetAlignment(TFieldAlignment(alignment));
}

Ref<IStream> TFieldAdapter::BlobStream() {
    return MakeRef<TDBStmAdapter>(Field(), Ref<IUnknown>(static_cast<IField*>(this)));
}

Ref<IAbstractDataSet> TFieldAdapter::DataSet() {
    return GetDataSetAdapter({}, Field().DataSet());
}

void TFieldAdapter::SetDataSet(const Ref<IUnknown>& dataSet) {
    TField& field = Field();
    field.SetDataSet(AdaptedAs<TDataSet>(dataSet.Get(), u"TDataSet"_s));
    SetParent(dataSet);
}

void TFieldAdapter::Assign(const Ref<IField>& source) {
    TField& field = Field();
    if (!source)
        return field.Clear();
    field.SetValue(source->Value());
}

void TFieldAdapter::FieldError(const QString& text) {
    throw EDatabaseError(u"%1: %2"_s.arg(Field().DisplayLabel(), text));
}

void TFieldAdapter::SetValueEx(const Variant& value, bool edit) {
    TField& field = Field();
    if (edit && field.DataSet() && !field.DataSet()->IsEditing())
        field.DataSet()->Edit();
    field.SetValue(value);
}

void TFieldAdapter::Save(const Ref<IStream>& stream, bool) {
    const TField& field = Field();
    QByteArray bytes = field.IsBlob() ? field.AsBytes() : field.RawData().value_or(QByteArray());
    if (bytes.isEmpty())
        return;
    if (dynamic_cast<const TStringField*>(&field) && bytes.contains('\0'))
        bytes.truncate(bytes.indexOf('\0'));
    stream->Data().WriteBytes(bytes);
}

qint64 TFieldAdapter::GetSizeMax() {
    const TField& field = Field();
    if (field.IsBlob())
        return field.AsBytes().size();
    if (dynamic_cast<const TStringField*>(&field))
        return field.AsString().size();
    return field.DataSize();
}

// Member tables

const TInterfaceInfo& IField::Members() {
    static const auto table = MemberTable<IField>({
        Property(101, u"FieldName", &IField::FieldName, &IField::SetFieldName),
        Property(102, u"AsString", &IField::AsString, &IField::SetAsString),
        Property(103, u"AsInteger", &IField::AsInteger, &IField::SetAsInteger),
        Property(104, u"AsFloat", &IField::AsFloat, &IField::SetAsFloat),
        Property(105, u"DisplayText", &IField::DisplayText),
        Property(106, u"DisplayFormat", &IField::DisplayFormat, &IField::SetDisplayFormat),
        Property(107, u"Size", &IField::Size, &IField::SetSize),
        Property(108, u"DisplayLabel", &IField::DisplayLabel, &IField::SetDisplayLabel),
        Property(109, u"LookupDataSet", &IField::LookupDataSet, &IField::SetLookupDataSet),
        Property(110, u"KeyFields", &IField::KeyFields, &IField::SetKeyFields),
        Property(111, u"LookupKeyFields", &IField::LookupKeyFields, &IField::SetLookupKeyFields),
        Property(112, u"LookupResultField", &IField::LookupResultField,
                 &IField::SetLookupResultField),
        Property(113, u"FieldKind", &IField::FieldKind, &IField::SetFieldKind),
        Property(114, u"EditMask", &IField::EditMask, &IField::SetEditMask),
        Property(115, u"Visible", &IField::Visible, &IField::SetVisible),
        Property(116, u"Value", &IField::Value, &IField::SetValue),
        Property(117, u"Alignment", &IField::Alignment, &IField::SetAlignment),
        Property(118, u"TypeCode", &IField::TypeCode),
        Property(119, u"DataType", &IField::DataType),
        Property(120, u"Required", &IField::Required, &IField::SetRequired),
        Property(121, u"RawData", &IField::RawData, &IField::SetRawData),
        Property(122, u"DataSize", &IField::DataSize),
        Property(123, u"IsNull", &IField::IsNull),
        Method(124, u"Clear", &IField::Clear),
        Method(125, u"BlobStream", &IField::BlobStream),
        Property(126, u"DataSet", &IField::DataSet, &IField::SetDataSet),
        Property(127, u"IsBlob", &IField::IsBlob),
        Method(128, u"Assign", &IField::Assign, u"Source"),
        Property(129, u"EditFormat", &IField::EditFormat, &IField::SetEditFormat),
        Property(130, u"OldValue", &IField::OldValue),
        Property(131, u"Text", &IField::Text, &IField::SetText),
        Property(132, u"CacheValue", &IField::CacheValue),
        Property(133, u"Index", &IField::Index, &IField::SetIndex),
        Method(134, u"FieldError", &IField::FieldError, u"Text"),
        Method(135, u"SetValue", &IField::SetValueEx, u"Value, Edit"),
        Property(136, u"AttributeSet", &IField::AttributeSet, &IField::SetAttributeSet),
    });
    return table;
}

const TInterfaceInfo& IFieldEvents::Members() {
    static const auto table = MemberTable<IFieldEvents>({
        Method(1, u"OnGetText", &IFieldEvents::OnGetText, u"Sender, Text, DisplayText"),
        Method(2, u"OnSetText", &IFieldEvents::OnSetText, u"Sender, Text"),
        Method(3, u"OnValidate", &IFieldEvents::OnValidate, u"Sender"),
        Method(4, u"OnChange", &IFieldEvents::OnChange, u"Sender"),
    });
    return table;
}

} // namespace tessara
