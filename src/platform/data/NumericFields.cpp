#include "platform/data/NumericFields.h"

#include "platform/core/Convert.h"
#include "platform/values/FloatFormat.h"

#include <cmath>

namespace tessara {

namespace {

constexpr QStringView Yes = u"Да";
constexpr QStringView No = u"Нет";

bool Fits(qint64 value, TFieldType type) {
    switch (type) {
    case TFieldType::Smallint:
        return std::in_range<qint16>(value);
    case TFieldType::Word:
        return std::in_range<quint16>(value);
    case TFieldType::Largeint:
        return true;
    default:
        return std::in_range<qint32>(value);
    }
}

std::optional<qint64> ParseInteger(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::optional<qint64>(TryStrToInt(text));
}

} // namespace

TNumericField::TNumericField(QObject* owner, TFieldType type, TStorageKind storage)
    : TField(owner, type, storage) {
    SetAlignment(TFieldAlignment::Right);
}

QString TNumericField::CellToText(const TCell& cell, bool display) const {
    const QString& format = display ? DisplayFormat() : EditFormat();
    return format.isEmpty() ? CellToString(cell) : FormatFloat(format, Decode(cell).ToDouble());
}

Variant TNumericField::ParseText(const QString& text) const {
    const QString plain = UnFormatFloat(text);
    return TryStrToFloat(plain) ? plain : text;
}

TIntegerField::TIntegerField(QObject* owner, TFieldType type)
    : TNumericField(owner, type, TStorageKind::Integer) {}

int TIntegerField::DataSize() const {
    if (DataType() == TFieldType::Smallint || DataType() == TFieldType::Word)
        return sizeof(qint16);
    return DataType() == TFieldType::Largeint ? sizeof(qint64) : sizeof(qint32);
}

TCell TIntegerField::Encode(const Variant& value) const {
    std::optional<qint64> integer;
    if (value.IsString())
        integer = ParseInteger(value.ToString());
    else
        integer = value.Type() == VarType::Boolean ? qint64(value.ToBool()) : value.ToInt64();
    if (!integer)
        RaiseBadValue(value.ToString(), u"целое число");
    if (!Fits(*integer, DataType()))
        RaiseBadValue(value.ToString(), u"число в допустимых пределах");
    return *integer;
}

Variant TIntegerField::ParseText(const QString& text) const {
    return QString(text).remove(u' ').remove(QChar::Nbsp);
}

TStringsField::TStringsField(QObject* owner) : TIntegerField(owner) {
    SetAlignment(TFieldAlignment::Left);
    m_items.OnChange = [this] { LayoutChanged(); };
}

TCell TStringsField::Encode(const Variant& value) const {
    if (value.IsString() && !ParseInteger(value.ToString()))
        return TIntegerField::Encode(ParseText(value.ToString()));
    return TIntegerField::Encode(value);
}

QString TStringsField::CellToText(const TCell& cell, bool) const {
    const qint64 index = std::get<qint64>(cell) - m_offset;
    return index >= 0 && index < m_items.Count() ? m_items[int(index)] : QString();
}

Variant TStringsField::ParseText(const QString& text) const {
    if (const int index = m_items.IndexOf(text); index >= 0)
        return qint64(index) + m_offset;
    if (!text.trimmed().isEmpty())
        RaiseBadValue(text, u"значение из списка");
    return {};
}

TFloatField::TFloatField(QObject* owner, TFieldType type)
    : TNumericField(owner, type, TStorageKind::Float) {}

TCell TFloatField::Encode(const Variant& value) const {
    const auto number = value.IsString() ? TryStrToFloat(value.ToString()) : value.ToDouble();
    if (!number || !std::isfinite(*number))
        RaiseBadValue(value.ToString(), u"число");
    return *number;
}

TCell TBCDField::Encode(const Variant& value) const {
    return TFloatField::Encode(Decode(TFloatField::Encode(value)));
}

Variant TBCDField::Decode(const TCell& cell) const {
    return Variant::Currency(std::get<double>(cell));
}

TBooleanField::TBooleanField(QObject* owner)
    : TField(owner, TFieldType::Boolean, TStorageKind::Integer) {}

TCell TBooleanField::Encode(const Variant& value) const {
    if (!value.IsString())
        return qint64(value.ToBool());
    const QString text = value.ToString().trimmed();
    if (SameText(text, Yes) || SameText(text, u"True"))
        return qint64(1);
    if (SameText(text, No) || SameText(text, u"False"))
        return qint64(0);
    const std::optional<qint64> number = ParseInteger(text);
    if (!number)
        RaiseBadValue(text, u"\"Да\" или \"Нет\"");
    return qint64(*number != 0);
}

QString TBooleanField::CellToText(const TCell& cell, bool) const {
    return (std::get<qint64>(cell) ? Yes : No).toString();
}

} // namespace tessara
