#pragma once

#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "platform/data/DataTypes.h"
#include "platform/data/StoreColumn.h"

#include <QObject>
#include <QPointer>

namespace tessara {

class TDataSet;

/// One column of a data set, and the way to its value in the current record.
///
/// `Value` and the `As` members are for the program; `Text` is what the user types and
/// `DisplayText` what the user sees. Size and ReadOnly bind only the user.
class TField : public QObject {
public:
    ~TField() override;

    TDataSet* DataSet() const { return m_dataSet; }
    /// Joins a data set, or with null leaves it. The field's owner stays.
    void SetDataSet(TDataSet* dataSet);
    const QString& FieldName() const { return m_name; }
    void SetFieldName(const QString& name);
    /// The position among the data set's fields; -1 without a data set.
    int Index() const;
    void SetIndex(int index);

    TFieldType DataType() const { return m_type; }
    /// Chooses among the types that the field's class serves.
    void SetDataType(TFieldType type);
    TStorageKind StorageKind() const { return m_storage; }
    virtual bool IsBlob() const { return false; }
    /// The length of RawData for a field of fixed length; 0 for a blob.
    virtual int DataSize() const = 0;

    // The value. Null reads as an empty text, 0 or false.

    bool IsNull() const;
    Variant Value() const { return ToVariant(Cell()); }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const { return Value().ToBytes(); }

    /// Empty and null clear the field, and so does a blank text unless the field holds texts.
    void SetValue(const Variant& value) { SetCell(ToCell(value)); }
    void SetAsString(const QString& text) { SetValue(text); }
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsBytes(const QByteArray& bytes) { SetValue(bytes); }
    void Clear() { SetCell({}); }

    /// The value before the edit in progress; null in a record being inserted.
    Variant OldValue() const;
    /// The value before the record's cached updates.
    Variant CacheValue() const;

    /// The value as little-endian bytes, texts in Windows-1251; nothing for null.
    std::optional<QByteArray> RawData() const;
    /// `bytes` holds at least DataSize bytes.
    void SetRawData(const QByteArray& bytes) { SetCell(FromRaw(bytes)); }

    QString Text() const { return TextFor(false); }
    QString DisplayText() const { return TextFor(true); }
    void SetText(const QString& text);
    /// What the three above do without OnGetText and OnSetText.
    QString DefaultText(bool display) const;
    virtual void SetDefaultText(const QString& text);
    /// Whether the user may change the value.
    bool CanModify() const;

    // Settings

    TFieldKind FieldKind() const { return m_kind; }
    void SetFieldKind(TFieldKind kind) { Set(m_kind, kind); }
    /// How many characters may be typed into a text field; 0 is no limit.
    int Size() const { return m_size; }
    void SetSize(int size) { Set(m_size, std::max(size, 0)); }
    bool Required() const { return m_required; }
    void SetRequired(bool required) { Set(m_required, required); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { Set(m_readOnly, readOnly); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { Set(m_visible, visible); }
    /// The field's name unless a label was set.
    const QString& DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString& label) {
        Set(m_label, label == m_name ? QString() : label);
    }
    /// In characters.
    int DisplayWidth() const { return m_width > 0 ? m_width : DefaultWidth(); }
    void SetDisplayWidth(int width) { Set(m_width, width == DefaultWidth() ? 0 : width); }
    virtual int DefaultWidth() const { return 10; }
    TFieldAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TFieldAlignment alignment) { Set(m_alignment, alignment); }
    const QString& EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask) { Set(m_editMask, mask); }
    /// Masks for numbers and dates, as FormatFloat and FormatDateTime take them.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { Set(m_displayFormat, format); }
    const QString& EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString& format) { Set(m_editFormat, format); }

    /// Makes this a lookup field: it shows `resultField` of the record of `dataSet` whose
    /// `lookupKeyFields` have the values of this record's `keyFields`.
    void SetLookup(const QString& keyFields, TDataSet& dataSet, const QString& lookupKeyFields,
                   const QString& resultField);
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* dataSet);
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;
    /// Names the field's entry in the host's data dictionary; only kept.
    QString AttributeSet;

    /// `text` arrives as DefaultText gives it.
    Event<QString& /*text*/, bool /*display*/> OnGetText;
    /// Takes the place of SetDefaultText.
    Event<const QString&> OnSetText;
    /// The field already has the new value; raising brings the old one back.
    Event<> OnValidate;
    Event<> OnChange;

    // The stored form, for copying, searching and sorting.

    TCell Cell() const;
    void SetCell(TCell cell);
    TCell ToCell(const Variant& value) const;
    Variant ToVariant(const TCell& cell) const;
    const TStoreColumn* Column() const { return m_column; }
    /// For walks that write stored values past the data set's editing, such as the tree state's:
    /// no event runs and the data set learns of nothing.
    TStoreColumn* Storage() const { return m_column; }

protected:
    TField(QObject* owner, TFieldType type, TStorageKind storage);

    // None of these five sees a null.
    virtual TCell Encode(const Variant& value) const = 0;
    virtual Variant Decode(const TCell& cell) const = 0;
    virtual QString CellToString(const TCell& cell) const { return Decode(cell).ToString(); }
    virtual QString CellToText(const TCell& cell, bool display) const;
    virtual QByteArray ToRaw(const TCell& cell) const;

    virtual TCell FromRaw(const QByteArray& bytes) const;
    /// What the user typed, as a value to be set.
    virtual Variant ParseText(const QString& text) const { return text; }
    /// The value of a calculated or lookup field before OnCalcFields.
    virtual Variant Calculate() const;
    [[noreturn]] void RaiseBadValue(const QString& text, QStringView expected) const;

    template <class T>
    void Set(T& setting, const T& value) {
        if (setting != value) {
            setting = value;
            LayoutChanged();
        }
    }
    void LayoutChanged();

private:
    friend class TDataSet;

    TRow ActiveRow() const;
    QString TextFor(bool display) const;
    void Validate(TRow row, TCell&& cell);

    TDataSet* m_dataSet = nullptr;
    TStoreColumn* m_column = nullptr;
    QPointer<QObject> m_lookupDataSet;
    QString m_name;
    QString m_label;
    QString m_editMask;
    QString m_displayFormat;
    QString m_editFormat;
    TFieldType m_type;
    TStorageKind m_storage;
    TFieldKind m_kind = TFieldKind::Data;
    TFieldAlignment m_alignment = TFieldAlignment::Left;
    int m_size = 0;
    int m_width = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
};

} // namespace tessara
