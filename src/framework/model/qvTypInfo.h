#pragma once

#include "platform/com/rtti/ClassInfo.h"

/// Published properties as variants, in the forms that scripts write: numbers, names of
/// enumerators and colours, sets as "a,b", "+a" or "-a", string lists as comma text, nested objects
/// as "Name=Value" pairs or as handles, and event handlers by the name of the owner's method.
namespace tessara {

/// Follows a dotted path such as "Font.Size", leaving `object` at the owner of the last property.
/// Null when there is no such property.
const TPropInfo* FindPropInfo(QObject*& object, const QString& path);

/// An object reads as its handle, an event with a handler as the name of its type. Empty without
/// an object or a property, and for variants and 64-bit integers.
Variant GetPropAsVariant(QObject* object, const TPropInfo* property);
/// Does nothing in those same cases.
void SetPropFromVariant(QObject* object, const TPropInfo* property, const Variant& value);

/// False, with nothing done, without an object, a value or a property of that undotted name.
bool SetPropByName(QObject* object, const QString& name, const Variant& value);
/// Each line is "Name=Value"; names that the class lacks are skipped.
void SetPropsFromList(QObject* object, const QStringList& lines);
void SetPropsFromCommaText(QObject* object, QStringView text);

/// A number; for an enumeration also a name, an unknown one giving -1; for a set also the name of
/// an element, giving its bit.
std::optional<int> ParseOrdValue(const TPropInfo& property, QStringView text);

} // namespace tessara
