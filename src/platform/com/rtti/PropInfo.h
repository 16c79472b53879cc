#pragma once

#include "platform/core/Variant.h"

#include <QStringList>

#include <any>
#include <functional>
#include <limits>
#include <optional>

class QObject;

namespace tessara {

enum class PropKind {
    Integer,
    Char,
    Enumeration,
    Set,
    Float,
    Int64,
    String,
    Variant,
    Class,
    Method
};

/// An enumeration, or the elements of a set: the names of the values 0, 1, 2...
struct TEnumInfo {
    const char16_t* typeName;
    /// Separated by blanks.
    const char16_t* names;
};

inline constexpr TEnumInfo BooleanType{u"Boolean", u"False True"};

/// A published property. Published.h makes them; the chained calls say what C++ types do not.
struct TPropInfo {
    QString name;
    PropKind kind = PropKind::Integer;
    /// For a property of class type, the class that its object must have.
    QString typeName;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
    /// Of an enumeration's values or a set's bits.
    QStringList names;
    std::optional<int> defaultValue;
    /// Whether the value is worth saving; always, when empty.
    std::function<bool(QObject&)> stored;

    /// Characters, enumerations (Booleans too) and sets are integers here. An event reads as
    /// whether it has a handler. The writers of a read-only property are empty.
    std::function<Variant(QObject&)> get;
    std::function<void(QObject&, const Variant&)> set;
    std::function<QObject*(QObject&)> getObject;
    /// Raises EInvalidCast for an object of the wrong class.
    std::function<void(QObject&, QObject*)> setObject;
    /// Takes what TPublishedMethod::bind gives; a handler of another type changes nothing.
    std::function<void(QObject&, const std::any&)> setHandler;

    bool IsOrdinal() const { return kind <= PropKind::Set; }
    bool IsBoolean() const { return typeName == BooleanType.typeName; }
    bool IsReadOnly() const { return !set && !setObject && !setHandler; }
    bool IsStored(QObject& object) const { return !stored || stored(object); }
    /// The position of a name in `names`, ignoring case, or -1.
    int OrdinalOf(QStringView valueName) const;

    TPropInfo&& Type(const char16_t* type) &&;
    TPropInfo&& Range(int low, int high) &&;
    TPropInfo&& Enum(const TEnumInfo& type) &&;
    TPropInfo&& SetOf(const TEnumInfo& elements) &&;
    TPropInfo&& NotStored() &&;
    template <class T>
    TPropInfo&& Default(T value) && {
        defaultValue = static_cast<int>(value);
        return std::move(*this);
    }
    /// `StoredIf<TField>(&TField::HasOwnLabel)`
    template <class Owner, class Test>
    TPropInfo&& StoredIf(Test test) && {
        stored = [test](QObject& object) { return std::invoke(test, static_cast<Owner&>(object)); };
        return std::move(*this);
    }
};

/// A method that the events of the components owned by its object can be bound to, by name.
struct TPublishedMethod {
    QString name;
    /// Gives an Event<...> that calls the method of `owner` for as long as that lives.
    std::function<std::any(QObject& owner)> bind;
};

} // namespace tessara
