#include "platform/core/Variant.h"

#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"

#include <cmath>

namespace tessara {

struct Variant::TArray {
    std::vector<TArrayBound> bounds;
    std::vector<Variant> items;

    size_t Offset(std::span<const int> indexes) const {
        if (indexes.size() != bounds.size())
            throw Exception(u"У массива %1 измерений, задано индексов: %2"_s.arg(bounds.size())
                                .arg(indexes.size()));
        qint64 offset = 0;
        qint64 stride = 1;
        for (size_t i = 0; i < bounds.size(); ++i) {
            const qint64 place = qint64{indexes[i]} - bounds[i].low;
            if (place < 0 || place >= bounds[i].count)
                throw EListError(indexes[i]);
            offset += place * stride;
            stride *= bounds[i].count;
        }
        return size_t(offset);
    }
};

namespace {

[[noreturn]] void RaiseMismatch(VarType from, QStringView to) {
    const QString what = from == VarType::Null ? u"пустое значение (Null)"_s
                                               : u"значение типа %1"_s.arg(qToUnderlying(from));
    throw EConvertError(u"Нельзя преобразовать %1 в %2"_s.arg(what, to));
}

template <class T>
T Narrow(qint64 value) {
    if (!std::in_range<T>(value)) {
        throw EConvertError(u"Число %1 выходит за допустимые пределы"_s.arg(value),
                            HResult::Overflow);
    }
    return static_cast<T>(value);
}

bool IsPlainNumber(const Variant& value) {
    return value.IsNumber() && value.Type() != VarType::Currency;
}

} // namespace

Variant::Variant() = default;
Variant::Variant(bool value) : m_type(VarType::Boolean), m_value(qint64{value ? -1 : 0}) {}
Variant::Variant(int value) : m_type(VarType::Integer), m_value(qint64{value}) {}
Variant::Variant(qint64 value)
    : m_type(std::in_range<int>(value) ? VarType::Integer : VarType::Int64), m_value(value) {}
Variant::Variant(double value) : m_type(VarType::Double), m_value(value) {}
Variant::Variant(QString value) : m_type(VarType::String), m_value(std::move(value)) {}
Variant::Variant(const char16_t* value) : Variant(QString::fromUtf16(value)) {}
Variant::Variant(QByteArray bytes) : m_type(VarType::Bytes), m_value(std::move(bytes)) {}
Variant::Variant(VarType type, Storage value) : m_type(type), m_value(std::move(value)) {}

Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant::~Variant() = default;

// The source may be an item of the array that is being replaced.
Variant& Variant::operator=(const Variant& other) {
    return *this = Variant(other);
}

Variant& Variant::operator=(Variant&&) noexcept = default;

Variant Variant::Null() {
    return {VarType::Null, qint64{0}};
}

Variant Variant::Date(double dayNumber) {
    return {VarType::Date, dayNumber};
}

Variant Variant::Currency(double amount) {
    return {VarType::Currency, std::nearbyint(amount * 10000) / 10000};
}

Variant Variant::Unknown(Ref<IUnknown> object) {
    return {VarType::Unknown, std::move(object)};
}

Variant Variant::Array(std::vector<Variant> items, int lowBound) {
    const int count = Narrow<int>(std::ssize(items));
    return Array(std::move(items), {{lowBound, count}});
}

Variant Variant::Array(std::vector<Variant> items, std::vector<TArrayBound> bounds) {
    // More items than memory can hold: the count only has to tell that they do not match.
    constexpr qint64 MostItems = qint64{1} << 40;
    qint64 total = bounds.empty() ? 0 : 1;
    for (const TArrayBound& bound : bounds) {
        if (bound.count < 0)
            throw EListError(bound.count);
        Narrow<int>(qint64{bound.low} + bound.count - 1);
        total = bound.count == 0                  ? 0
                : total > MostItems / bound.count ? MostItems + 1
                                                  : total * bound.count;
    }
    if (total != std::ssize(items))
        throw Exception(
            u"Число элементов массива (%1) не отвечает его границам (%2)"_s.arg(items.size())
                .arg(total));
    return {VarType::Array, std::make_shared<TArray>(TArray{std::move(bounds), std::move(items)})};
}

bool Variant::IsInteger() const {
    using enum VarType;
    return m_type == Integer || m_type == SmallInt || m_type == Byte || m_type == Int64;
}

bool Variant::IsNumber() const {
    return IsInteger() || m_type == VarType::Double || m_type == VarType::Single ||
           m_type == VarType::Currency;
}

bool Variant::IsScalar() const {
    return IsNumber() || m_type == VarType::Date || m_type == VarType::Boolean;
}

bool Variant::ToBool() const {
    if (const auto* text = std::get_if<QString>(&m_value)) {
        if (SameText(*text, u"True") || SameText(*text, u"False"))
            return SameText(*text, u"True");
    }
    return ToDouble() != 0;
}

int Variant::ToInt() const {
    return Narrow<int>(ToInt64());
}

qint64 Variant::ToInt64() const {
    if (const auto* integer = std::get_if<qint64>(&m_value); integer && !IsNull())
        return *integer;
    if (const auto* text = std::get_if<QString>(&m_value)) {
        bool ok = false;
        if (const qint64 integer = text->toLongLong(&ok); ok)
            return integer;
    }
    return RoundToInt64(ToDouble());
}

double Variant::ToDouble() const {
    if (const auto* number = std::get_if<double>(&m_value))
        return *number;
    if (const auto* integer = std::get_if<qint64>(&m_value); integer && !IsNull())
        return static_cast<double>(*integer);
    if (const auto* text = std::get_if<QString>(&m_value))
        return StrToFloat(*text);
    RaiseMismatch(m_type, u"число");
}

double Variant::ToDate() const {
    return IsString() ? StrToDateTime(ToString()) : ToDouble();
}

QString Variant::ToString() const {
    if (IsString())
        return std::get<QString>(m_value);
    if (!HasValue())
        return {};
    if (m_type == VarType::Boolean)
        return ToBool() ? u"True"_s : u"False"_s;
    if (m_type == VarType::Date)
        return DateTimeToStr(ToDouble());
    if (const auto* integer = std::get_if<qint64>(&m_value))
        return QString::number(*integer);
    if (const auto* number = std::get_if<double>(&m_value))
        return FloatToStr(*number);
    if (IsBytes())
        return FromWin1251(ToBytes());
    RaiseMismatch(m_type, u"строку");
}

QByteArray Variant::ToBytes() const {
    if (IsBytes())
        return std::get<QByteArray>(m_value);
    if (IsString() || !HasValue())
        return ToWin1251(ToString());
    RaiseMismatch(m_type, u"массив байтов");
}

Ref<IUnknown> Variant::ToObject() const {
    if (IsObject())
        return std::get<Ref<IUnknown>>(m_value);
    if (HasValue())
        RaiseMismatch(m_type, u"объект");
    return {};
}

Variant Variant::Cast(VarType type) const {
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        return {type, qint64{0}};
    case VarType::Byte:
        return {type, qint64{Narrow<quint8>(ToInt64())}};
    case VarType::SmallInt:
        return {type, qint64{Narrow<qint16>(ToInt64())}};
    case VarType::Integer:
    case VarType::Error:
        return {type, qint64{ToInt()}};
    case VarType::Int64:
        return {type, ToInt64()};
    case VarType::Single:
    case VarType::Double:
        return {type, ToDouble()};
    case VarType::Currency:
        return Currency(ToDouble());
    case VarType::Date:
        return Date(ToDate());
    case VarType::String:
        return ToString();
    case VarType::Boolean:
        return ToBool();
    case VarType::Dispatch:
    case VarType::Unknown:
        return {type, ToObject()};
    case VarType::Bytes:
        return ToBytes();
    case VarType::Array:
        RequireArray();
        return *this;
    }
    RaiseMismatch(m_type, u"тип %1"_s.arg(qToUnderlying(type)));
}

const Variant::TArray& Variant::RequireArray() const {
    if (!IsArray())
        RaiseMismatch(m_type, u"массив");
    return *std::get<std::shared_ptr<TArray>>(m_value);
}

int Variant::Dimensions() const {
    return int(RequireArray().bounds.size());
}

const std::vector<TArrayBound>& Variant::Bounds() const {
    return RequireArray().bounds;
}

static const TArrayBound& BoundOf(const std::vector<TArrayBound>& bounds, int dimension) {
    if (dimension < 1 || dimension > std::ssize(bounds))
        throw Exception(u"У массива нет измерения %1"_s.arg(dimension));
    return bounds[size_t(dimension - 1)];
}

int Variant::LowBound(int dimension) const {
    return BoundOf(Bounds(), dimension).low;
}

int Variant::HighBound(int dimension) const {
    const TArrayBound& bound = BoundOf(Bounds(), dimension);
    return bound.low + bound.count - 1;
}

const std::vector<Variant>& Variant::Items() const {
    return RequireArray().items;
}

const Variant& Variant::At(int index) const {
    return At(std::span(&index, 1));
}

void Variant::SetAt(int index, Variant value) {
    SetAt(std::span(&index, 1), std::move(value));
}

const Variant& Variant::At(std::span<const int> indexes) const {
    return Items()[RequireArray().Offset(indexes)];
}

void Variant::SetAt(std::span<const int> indexes, Variant value) {
    const size_t offset = RequireArray().Offset(indexes);
    auto& array = std::get<std::shared_ptr<TArray>>(m_value);
    if (array.use_count() > 1)
        array = std::make_shared<TArray>(*array);
    array->items[offset] = std::move(value);
}

bool Variant::operator==(const Variant& other) const {
    if (IsScalar() && other.IsScalar() && m_value.index() != other.m_value.index())
        return ToDouble() == other.ToDouble();
    if (IsArray() && other.IsArray())
        return Bounds() == other.Bounds() && Items() == other.Items();
    const bool comparable = m_type == other.m_type || (IsScalar() && other.IsScalar()) ||
                            (IsObject() && other.IsObject());
    return comparable && m_value == other.m_value;
}

bool VarToBoolDef(const Variant& value, bool fallback) {
    return value.HasValue() ? value.ToBool() : fallback;
}

int VariantToIntDef(const Variant& value, int fallback) {
    return value.HasValue() ? value.ToInt() : fallback;
}

int VarToIntDef(const Variant& value, int fallback) {
    if (value.IsString())
        return StrToIntDef(value.ToString(), fallback);
    return IsPlainNumber(value) ? value.ToInt() : fallback;
}

double VarToFloatDef(const Variant& value, double fallback) {
    if (value.IsString() && !value.ToString().contains(u','))
        return TryStrToFloat(value.ToString()).value_or(fallback);
    return IsPlainNumber(value) ? value.ToDouble() : fallback;
}

} // namespace tessara
