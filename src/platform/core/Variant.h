#pragma once

#include "platform/core/Unknown.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace tessara {

/// The type codes that scripts and stored data see.
enum class VarType : quint16 {
    Empty = 0,
    Null = 1,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Dispatch = 9,
    Error = 10,
    Boolean = 11,
    Unknown = 13,
    Byte = 17,
    Int64 = 20,
    Array = 0x200C, ///< of variants
    Bytes = 0x2011,
};

/// The bounds of one dimension of an array.
struct TArrayBound {
    int low = 0;
    int count = 0;
    bool operator==(const TArrayBound&) const = default;
};

/// A value of any automation type. Empty (never assigned) and null (no data) are different.
/// Copies are cheap and independent, arrays included.
class Variant {
public:
    Variant();
    Variant(bool value);
    Variant(int value);
    Variant(qint64 value);
    Variant(double value);
    Variant(QString value);
    Variant(const char16_t* value);
    Variant(QByteArray bytes);
    /// An object for scripts (VarType::Dispatch); a null reference is `nil`.
    template <class I>
    Variant(const Ref<I>& object) : Variant(VarType::Dispatch, Ref<IUnknown>(object)) {}
    /// Keeps pointers from turning into Booleans.
    Variant(const void*) = delete;

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    static Variant Null();
    static Variant Date(double dayNumber);
    static Variant Currency(double amount);
    static Variant Unknown(Ref<IUnknown> object);
    static Variant Array(std::vector<Variant> items, int lowBound = 0);
    /// An array of several dimensions, its items in the order in which the first index changes
    /// fastest. Raises unless there are as many items as the bounds hold.
    static Variant Array(std::vector<Variant> items, std::vector<TArrayBound> bounds);

    VarType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == VarType::Empty; }
    bool IsNull() const { return m_type == VarType::Null; }
    bool HasValue() const { return !IsEmpty() && !IsNull(); }
    bool IsInteger() const;
    /// An integer, a float or a currency amount; not a date or a Boolean.
    bool IsNumber() const;
    bool IsString() const { return m_type == VarType::String; }
    bool IsObject() const { return m_type == VarType::Dispatch || m_type == VarType::Unknown; }
    bool IsArray() const { return m_type == VarType::Array; }
    bool IsBytes() const { return m_type == VarType::Bytes; }

    /// The conversions raise EConvertError for a value that has no such form. Empty is 0 and null
    /// is no number; True is -1; floats round half to even.
    bool ToBool() const;
    int ToInt() const;
    qint64 ToInt64() const;
    double ToDouble() const;
    /// A day number.
    double ToDate() const;
    /// Empty and null give an empty text, Booleans "True" and "False".
    QString ToString() const;
    /// A byte array, or a text as Windows-1251; empty and null give no bytes.
    QByteArray ToBytes() const;
    /// Empty and null give no object.
    Ref<IUnknown> ToObject() const;
    /// The value converted to `type`.
    Variant Cast(VarType type) const;

    /// The array members raise for any other value, and for an index outside the bounds.
    /// Dimensions count from 1; a single index is only for an array of one dimension.
    int Dimensions() const;
    const std::vector<TArrayBound>& Bounds() const;
    int LowBound(int dimension = 1) const;
    int HighBound(int dimension = 1) const;
    /// Every item, the first index changing fastest.
    const std::vector<Variant>& Items() const;
    const Variant& At(int index) const;
    void SetAt(int index, Variant value);
    /// One index for each dimension.
    const Variant& At(std::span<const int> indexes) const;
    void SetAt(std::span<const int> indexes, Variant value);

    /// Numbers, dates and Booleans are equal by value; other values must be of one type.
    bool operator==(const Variant& other) const;

private:
    struct TArray;
    using Storage =
        std::variant<qint64, double, QString, QByteArray, Ref<IUnknown>, std::shared_ptr<TArray>>;

    Variant(VarType type, Storage value);
    const TArray& RequireArray() const;
    bool IsScalar() const;

    VarType m_type = VarType::Empty;
    Storage m_value;
};

/// The fallback for empty and null, else the value's conversion.
bool VarToBoolDef(const Variant& value, bool fallback);
int VariantToIntDef(const Variant& value, int fallback);
/// A number, or a text that is one (with a decimal point); the fallback for anything else.
int VarToIntDef(const Variant& value, int fallback);
double VarToFloatDef(const Variant& value, double fallback);

} // namespace tessara
