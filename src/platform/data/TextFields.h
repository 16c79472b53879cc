#pragma once

#include "platform/data/Field.h"

namespace tessara {

class TStringField : public TField {
public:
    static constexpr int DefaultSize = 20;

    explicit TStringField(QObject* owner = nullptr);

    int DataSize() const override { return std::min(Size(), INT_MAX - 1) + 1; }
    int DefaultWidth() const override { return Size() > 0 ? Size() : DefaultSize; }

protected:
    TCell Encode(const Variant& value) const override { return value.ToString(); }
    Variant Decode(const TCell& cell) const override { return std::get<QString>(cell); }
    QString CellToText(const TCell& cell, bool display) const override;
    /// Padded with zeros to DataSize.
    QByteArray ToRaw(const TCell& cell) const override;
    TCell FromRaw(const QByteArray& bytes) const override;
    Variant ParseText(const QString& text) const override;
};

/// A string field without a limit of length.
class TLongStringField : public TStringField {
public:
    explicit TLongStringField(QObject* owner = nullptr) : TStringField(owner) { SetSize(0); }
};

/// A few bytes that belong to the record, unlike a blob.
class TBytesField : public TField {
public:
    static constexpr int DefaultSize = 16;

    explicit TBytesField(QObject* owner = nullptr);

    int DataSize() const override { return Size(); }

protected:
    TCell Encode(const Variant& value) const override { return value.ToBytes(); }
    Variant Decode(const TCell& cell) const override { return std::get<QByteArray>(cell); }
    QString CellToText(const TCell& cell, bool display) const override;
    Variant ParseText(const QString& text) const override;
};

/// Any number of bytes. An empty value is null.
class TBlobField : public TField {
public:
    explicit TBlobField(QObject* owner = nullptr)
        : TField(owner, TFieldType::Blob, TStorageKind::Bytes) {}

    bool IsBlob() const override { return true; }
    int DataSize() const override { return 0; }

protected:
    using TField::TField;

    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override { return std::get<QByteArray>(cell); }
    QString CellToText(const TCell& cell, bool display) const override;
};

class TGraphicField : public TBlobField {
public:
    explicit TGraphicField(QObject* owner = nullptr)
        : TBlobField(owner, TFieldType::Graphic, TStorageKind::Bytes) {}
};

/// A text of any length. Any bytes given to it come back unchanged from AsBytes.
class TMemoField : public TBlobField {
public:
    explicit TMemoField(QObject* owner = nullptr)
        : TBlobField(owner, TFieldType::Memo, TStorageKind::Text) {}

    int DefaultWidth() const override { return 30; }

protected:
    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override { return std::get<QString>(cell); }
    QString CellToText(const TCell& cell, bool) const override { return CellToString(cell); }
};

} // namespace tessara
