#include "platform/data/Field.h"

#include "platform/data/DataSet.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/RecordTools.h"

namespace tessara {

TField::TField(QObject* owner, TFieldType type, TStorageKind storage)
    : QObject(owner), m_type(type), m_storage(storage) {}

TField::~TField() {
    if (m_dataSet)
        m_dataSet->DetachField(*this);
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (dataSet)
        dataSet->Fields().CheckName(*this, m_name);
    if (m_dataSet)
        m_dataSet->DetachField(*this);
    if (dataSet)
        dataSet->AttachField(*this);
}

void TField::SetFieldName(const QString& name) {
    if (m_dataSet)
        m_dataSet->Fields().CheckName(*this, name);
    m_name = name;
    if (m_dataSet) {
        m_dataSet->m_fields.Reindex();
        m_dataSet->m_notifier.Reset();
    }
}

int TField::Index() const {
    return m_dataSet ? m_dataSet->Fields().IndexOf(*this) : -1;
}

void TField::SetIndex(int index) {
    if (!m_dataSet || index == Index())
        return;
    m_dataSet->m_fields.Move(*this, index);
    m_dataSet->m_notifier.Reset();
}

void TField::SetDataType(TFieldType type) {
    if (StorageKindOf(type) == m_storage)
        m_type = type;
}

bool TField::IsNull() const {
    return !m_column || m_column->IsNull(ActiveRow());
}

QString TField::AsString() const {
    const TCell cell = Cell();
    return IsNullCell(cell) ? QString() : CellToString(cell);
}

int TField::AsInteger() const {
    const TCell cell = Cell();
    if (const qint64* integer = std::get_if<qint64>(&cell))
        return std::in_range<int>(*integer) ? int(*integer) : Variant(*integer).ToInt();
    return IsNullCell(cell) ? 0 : Decode(cell).ToInt();
}

double TField::AsFloat() const {
    const TCell cell = Cell();
    if (const qint64* integer = std::get_if<qint64>(&cell))
        return double(*integer);
    return IsNullCell(cell) ? 0 : Decode(cell).ToDouble();
}

bool TField::AsBoolean() const {
    return VarToBoolDef(Value(), false);
}

Variant TField::OldValue() const {
    if (!m_dataSet || !m_dataSet->m_buffer.IsEditing() || m_kind != TFieldKind::Data)
        return Value();
    const bool isStored = m_dataSet->State() == TDataSetState::Edit;
    return isStored ? ToVariant(m_column->Get(m_dataSet->m_buffer.Record())) : Variant::Null();
}

Variant TField::CacheValue() const {
    if (!m_dataSet || m_kind != TFieldKind::Data)
        return Value();
    const TRow record = m_dataSet->m_buffer.Record();
    const TRow original = m_dataSet->OriginalRow(record);
    return original == record ? OldValue() : ToVariant(m_column->Get(original));
}

std::optional<QByteArray> TField::RawData() const {
    const TCell cell = Cell();
    return IsNullCell(cell) ? std::nullopt : std::optional(ToRaw(cell));
}

void TField::SetText(const QString& text) {
    if (m_readOnly || m_kind != TFieldKind::Data)
        throw EDatabaseError(u"Поле \"%1\" нельзя изменить"_s.arg(DisplayLabel()));
    if (OnSetText)
        Fire(OnSetText, text);
    else
        SetDefaultText(text);
}

QString TField::DefaultText(bool display) const {
    const TCell cell = Cell();
    return IsNullCell(cell) ? QString() : CellToText(cell, display);
}

void TField::SetDefaultText(const QString& text) {
    SetValue(ParseText(text));
}

bool TField::CanModify() const {
    return !m_readOnly && m_kind == TFieldKind::Data && m_dataSet && !m_dataSet->ReadOnly();
}

void TField::SetLookup(const QString& keyFields, TDataSet& dataSet, const QString& lookupKeyFields,
                       const QString& resultField) {
    KeyFields = keyFields;
    LookupKeyFields = lookupKeyFields;
    LookupResultField = resultField;
    SetLookupDataSet(&dataSet);
    SetFieldKind(TFieldKind::Lookup);
}

TDataSet* TField::LookupDataSet() const {
    return static_cast<TDataSet*>(m_lookupDataSet.data());
}

void TField::SetLookupDataSet(TDataSet* dataSet) {
    m_lookupDataSet = dataSet;
    LayoutChanged();
}

TCell TField::Cell() const {
    return m_column ? m_column->Get(ActiveRow()) : TCell();
}

void TField::SetCell(TCell cell) {
    if (!m_dataSet)
        throw EDatabaseError(u"Поле \"%1\" не принадлежит набору данных"_s.arg(m_name));
    const TRecordBuffer& buffer = m_dataSet->m_buffer;
    if (buffer.IsCalculating() ? m_kind != TFieldKind::Data : buffer.IsWritable())
        return m_column->Set(buffer.ActiveRow(), std::move(cell));
    if (!buffer.IsEditing() || buffer.IsCalculating())
        throw EDatabaseError(u"Набор данных не находится в режиме редактирования или вставки"_s);
    if (m_dataSet->State() == TDataSetState::SetKey)
        return m_column->Set(buffer.ActiveRow(), std::move(cell));
    Validate(buffer.ActiveRow(), std::move(cell));
    m_dataSet->FieldChanged(*this);
    Fire(OnChange);
}

TCell TField::ToCell(const Variant& value) const {
    const bool isNumeric = m_storage == TStorageKind::Integer || m_storage == TStorageKind::Float;
    if (!value.HasValue() ||
        (isNumeric && value.IsString() && value.ToString().trimmed().isEmpty()))
        return {};
    return Encode(value);
}

Variant TField::ToVariant(const TCell& cell) const {
    return IsNullCell(cell) ? Variant::Null() : Decode(cell);
}

QString TField::CellToText(const TCell& cell, bool) const {
    return CellToString(cell);
}

QByteArray TField::ToRaw(const TCell& cell) const {
    if (const qint64* integer = std::get_if<qint64>(&cell))
        return QByteArray(reinterpret_cast<const char*>(integer), DataSize());
    if (const double* number = std::get_if<double>(&cell))
        return QByteArray(reinterpret_cast<const char*>(number), sizeof(double));
    return Decode(cell).ToBytes();
}

TCell TField::FromRaw(const QByteArray& bytes) const {
    if (m_storage == TStorageKind::Text || m_storage == TStorageKind::Bytes)
        return Encode(bytes);
    quint64 bits = 0;
    std::memcpy(&bits, bytes.constData(), std::min<qsizetype>(DataSize(), bytes.size()));
    if (m_storage == TStorageKind::Float)
        return Encode(std::bit_cast<double>(bits));
    const int unusedBits = m_type == TFieldType::Word ? 0 : 64 - 8 * DataSize();
    return Encode(qint64(bits << unusedBits) >> unusedBits);
}

Variant TField::Calculate() const {
    const TDataSet* source = LookupDataSet();
    if (m_kind != TFieldKind::Lookup || !source || !source->Active())
        return {};
    return source->Lookup(LookupKeyFields, FieldValues(*m_dataSet, KeyFields), LookupResultField);
}

void TField::RaiseBadValue(const QString& text, QStringView expected) const {
    throw EConvertError(u"Значение \"%1\" не подходит для поля \"%2\": ожидается %3"_s.arg(
        text, DisplayLabel(), expected));
}

void TField::LayoutChanged() {
    if (!m_dataSet)
        return;
    m_dataSet->m_buffer.ForgetCalculated();
    m_dataSet->m_notifier.Changed(dcLayout);
}

TRow TField::ActiveRow() const {
    if (m_kind != TFieldKind::Data)
        m_dataSet->m_buffer.Calculate();
    return m_dataSet->m_buffer.ActiveRow();
}

QString TField::TextFor(bool display) const {
    QString text = DefaultText(display);
    Fire(OnGetText, text, display);
    return text;
}

void TField::Validate(TRow row, TCell&& cell) {
    if (!OnValidate)
        return m_column->Set(row, std::move(cell));
    TCell previous = m_column->Get(row);
    m_column->Set(row, std::move(cell));
    try {
        Fire(OnValidate);
    } catch (...) {
        m_column->Set(row, std::move(previous));
        throw;
    }
}

} // namespace tessara
