#pragma once

#include "platform/core/StringList.h"
#include "platform/data/Field.h"

namespace tessara {

class TNumericField : public TField {
protected:
    TNumericField(QObject* owner, TFieldType type, TStorageKind storage);

    QString CellToText(const TCell& cell, bool display) const override;
    Variant ParseText(const QString& text) const override;
};

class TIntegerField : public TNumericField {
public:
    explicit TIntegerField(QObject* owner = nullptr) : TIntegerField(owner, TFieldType::Integer) {}

    int DataSize() const override;

protected:
    TIntegerField(QObject* owner, TFieldType type);

    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override { return std::get<qint64>(cell); }
    Variant ParseText(const QString& text) const override;
};

class TSmallintField : public TIntegerField {
public:
    explicit TSmallintField(QObject* owner = nullptr)
        : TIntegerField(owner, TFieldType::Smallint) {}
};

class TWordField : public TIntegerField {
public:
    explicit TWordField(QObject* owner = nullptr) : TIntegerField(owner, TFieldType::Word) {}
};

class TLargeintField : public TIntegerField {
public:
    explicit TLargeintField(QObject* owner = nullptr)
        : TIntegerField(owner, TFieldType::Largeint) {}
};

/// A new record gets one more than the greatest value so far.
class TAutoIncField : public TIntegerField {
public:
    explicit TAutoIncField(QObject* owner = nullptr) : TIntegerField(owner, TFieldType::AutoInc) {}
};

/// Stores the position of an item and shows the item's text. Null, -1 (no item) and 0 all differ;
/// AsString gives the number.
class TStringsField : public TIntegerField {
public:
    explicit TStringsField(QObject* owner = nullptr);

    TSafeStringList& Items() { return m_items; }
    const TSafeStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items) { m_items.SetLines(items); }
    /// The value of the first item.
    int OffsetItems() const { return m_offset; }
    void SetOffsetItems(int offset) { Set(m_offset, offset); }
    int DefaultWidth() const override { return 20; }

protected:
    /// An item's text is taken for its number.
    TCell Encode(const Variant& value) const override;
    QString CellToText(const TCell& cell, bool display) const override;
    Variant ParseText(const QString& text) const override;

private:
    TSafeStringList m_items;
    int m_offset = 0;
};

class TFloatField : public TNumericField {
public:
    explicit TFloatField(QObject* owner = nullptr) : TFloatField(owner, TFieldType::Float) {}

    int DataSize() const override { return sizeof(double); }

protected:
    TFloatField(QObject* owner, TFieldType type);

    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override { return std::get<double>(cell); }
};

class TCurrencyField : public TFloatField {
public:
    explicit TCurrencyField(QObject* owner = nullptr) : TFloatField(owner, TFieldType::Currency) {}
};

/// Keeps four decimals.
class TBCDField : public TFloatField {
public:
    explicit TBCDField(QObject* owner = nullptr) : TFloatField(owner, TFieldType::BCD) {}

protected:
    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override;
};

/// Shows "Да" and "Нет"; AsInteger gives 1 and 0.
class TBooleanField : public TField {
public:
    explicit TBooleanField(QObject* owner = nullptr);

    int DataSize() const override { return sizeof(qint16); }
    int DefaultWidth() const override { return 5; }

protected:
    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override { return std::get<qint64>(cell) != 0; }
    QString CellToText(const TCell& cell, bool display) const override;
};

class TBoolField : public TBooleanField {
public:
    using TBooleanField::TBooleanField;
};

class TWordBoolField : public TBooleanField {
public:
    using TBooleanField::TBooleanField;
};

} // namespace tessara
