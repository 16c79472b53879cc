#pragma once

#include "platform/data/Field.h"

namespace tessara {

/// Holds a day number; see Convert.h.
class TDateTimeField : public TField {
public:
    explicit TDateTimeField(QObject* owner = nullptr)
        : TDateTimeField(owner, TFieldType::DateTime) {}

    int DataSize() const override { return sizeof(double); }
    int DefaultWidth() const override { return DataType() == TFieldType::DateTime ? 18 : 10; }

protected:
    TDateTimeField(QObject* owner, TFieldType type) : TField(owner, type, TStorageKind::Float) {}

    TCell Encode(const Variant& value) const override;
    Variant Decode(const TCell& cell) const override {
        return Variant::Date(std::get<double>(cell));
    }
    QString CellToString(const TCell& cell) const override;
    QString CellToText(const TCell& cell, bool display) const override;
};

/// Drops the time of day.
class TDateField : public TDateTimeField {
public:
    explicit TDateField(QObject* owner = nullptr) : TDateTimeField(owner, TFieldType::Date) {}
};

/// Drops the date.
class TTimeField : public TDateTimeField {
public:
    explicit TTimeField(QObject* owner = nullptr) : TDateTimeField(owner, TFieldType::Time) {}
};

} // namespace tessara
