#pragma once

#include "framework/adapters/ObjectAdapter.h"
#include "platform/core/PersistStream.h"
#include "platform/data/DataSet.h"

namespace tessara {

// Conversions that the adapters share.

/// The field's raw value as an array of bytes; null when it has none.
Variant FieldBytesToVariant(const TField& field);
/// Empty clears the field (a blob gets an empty text), null clears it, a stream or an array of
/// bytes sets its data, anything else its value.
void VariantToField(TField& field, const Variant& value);
/// The raw value of every field of the current record.
Variant RecordToVariant(const TDataSet& dataSet);

/// The numbers that scripts use for field types: 1 string, 2 small integer (a Boolean field reads
/// as 2 too), 3 integer, 4 float, 5 date, 6 time, 7 date and time, 9 blob, 10 BCD; -1 for others.
int FieldTypeCode(const TField& field);
TField& CreateFieldOfType(const QString& name, int code, TDataSet& dataSet);
TField& CreateFieldOfClass(const QString& name, const QString& className, TDataSet& dataSet);

/// An array of values, or one value, as a list.
std::vector<Variant> VariantToList(const Variant& values);

/// A packed table read from a stream, or from an object that saves itself into one; null when
/// there is no data.
std::unique_ptr<TDataSet> TransporterFromStream(IUnknown* intf);
/// A data set behind an interface: an adapter's own (`owned` false), or a packed table read from
/// a stream or from an object that saves itself into one (`owned` true). Null when there is none.
TDataSet* GetDataSetOrTransporter(IUnknown* intf, bool& owned);

/// A field for scripts.
class TFieldAdapter : public Automates<TComponentAdapter, IField, IPersistStream> {
public:
    TFieldAdapter();
    ~TFieldAdapter() override;

    QString FieldName() override { return Field().FieldName(); }
    void SetFieldName(const QString& name) override { Field().SetFieldName(name); }
    QString AsString() override { return Field().AsString(); }
    void SetAsString(const QString& text) override { Field().SetAsString(text); }
    int AsInteger() override;
    void SetAsInteger(int value) override;
    double AsFloat() override { return Field().AsFloat(); }
    void SetAsFloat(double value) override { Field().SetAsFloat(value); }
    QString DisplayText() override { return Field().DisplayText(); }
    QString DisplayFormat() override;
    void SetDisplayFormat(const QString& format) override;
    int Size() override { return Field().Size(); }
    void SetSize(int size) override { Field().SetSize(size); }
    QString DisplayLabel() override { return Field().DisplayLabel(); }
    void SetDisplayLabel(const QString& label) override { Field().SetDisplayLabel(label); }
    Ref<IAbstractDataSet> LookupDataSet() override;
    void SetLookupDataSet(const Ref<IUnknown>& dataSet) override;
    QString KeyFields() override { return Field().KeyFields; }
    void SetKeyFields(const QString& names) override { Field().KeyFields = names; }
    QString LookupKeyFields() override { return Field().LookupKeyFields; }
    void SetLookupKeyFields(const QString& names) override { Field().LookupKeyFields = names; }
    QString LookupResultField() override { return Field().LookupResultField; }
    void SetLookupResultField(const QString& name) override { Field().LookupResultField = name; }
    int FieldKind() override { return int(Field().FieldKind()); }
    void SetFieldKind(int kind) override;
    QString EditMask() override { return Field().EditMask(); }
    void SetEditMask(const QString& mask) override { Field().SetEditMask(mask); }
    bool Visible() override;
    void SetVisible(bool visible) override { Field().SetVisible(visible); }
    Variant Value() override { return Field().Value(); }
    void SetValue(const Variant& value) override { Field().SetValue(value); }
    int Alignment() override { return int(Field().Alignment()); }
    void SetAlignment(int alignment) override;
    int TypeCode() override { return FieldTypeCode(Field()); }
    int DataType() override { return int(Field().DataType()); }
    bool Required() override { return Field().Required(); }
    void SetRequired(bool required) override { Field().SetRequired(required); }
    Variant RawData() override { return FieldBytesToVariant(Field()); }
    void SetRawData(const Variant& value) override { VariantToField(Field(), value); }
    int DataSize() override { return Field().DataSize(); }
    bool IsNull() override { return Field().IsNull(); }
    void Clear() override { Field().Clear(); }
    Ref<IStream> BlobStream() override;
    Ref<IAbstractDataSet> DataSet() override;
    void SetDataSet(const Ref<IUnknown>& dataSet) override;
    bool IsBlob() override { return Field().IsBlob(); }
    void Assign(const Ref<IField>& source) override;
    QString EditFormat() override;
    void SetEditFormat(const QString& format) override;
    Variant OldValue() override { return Field().OldValue(); }
    QString Text() override { return Field().Text(); }
    void SetText(const QString& text) override { Field().SetText(text); }
    Variant CacheValue() override { return Field().CacheValue(); }
    int Index() override { return Field().Index(); }
    void SetIndex(int index) override { Field().SetIndex(index); }
    void FieldError(const QString& text) override;
    void SetValueEx(const Variant& value, bool flag) override;
    QString AttributeSet() override { return Field().AttributeSet; }
    void SetAttributeSet(const QString& name) override { Field().AttributeSet = name; }

    Guid GetClassID() override { return IField::Iid; }
    void Load(const Ref<IStream>& stream) override { VariantToField(Field(), Variant(stream)); }
    void Save(const Ref<IStream>& stream, bool clearDirty) override;
    qint64 GetSizeMax() override;

private:
    TField& Field() const { return Object<TField>(); }
    void Connected(bool connected);

    TConnectionPoint& m_events;
    Ref<IUnknown> m_lookupDataSet;
    Event<QString&, bool> m_savedGetText;
    Event<const QString&> m_savedSetText;
    Event<> m_savedValidate;
    Event<> m_savedChange;
    bool m_hooked = false;
};

} // namespace tessara
