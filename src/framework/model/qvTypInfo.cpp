#include "framework/model/qvTypInfo.h"

#include "framework/model/ColorNames.h"
#include "platform/com/Dispatch.h"
#include "platform/com/rtti/Handles.h"
#include "platform/core/Convert.h"

namespace tessara {
namespace {

int RequireOrdValue(const TPropInfo& property, const QString& text) {
    if (const auto value = ParseOrdValue(property, text))
        return *value;
    throw Exception(
        u"Ошибка при разборе свойства \"%1\", неизвестно: \"%2\""_s.arg(property.name, text));
}

int OrdinalFromText(const TPropInfo& property, const QString& text) {
    if (property.kind == PropKind::Char)
        return text.isEmpty() ? 0 : text.front().unicode();
    const auto color = property.typeName == u"TColor" ? IdentToColor(text) : std::nullopt;
    return color ? *color : RequireOrdValue(property, text);
}

void SetOrdinal(QObject& object, const TPropInfo& property, const QString& text) {
    const int value = OrdinalFromText(property, text);
    if (value < property.minimum || value > property.maximum) {
        throw Exception(u"Значение свойства \"%1\" должно быть в пределах [%2, %3]"_s.arg(
            property.name, QString::number(property.minimum), QString::number(property.maximum)));
    }
    property.set(object, value);
}

void SetElements(QObject& object, const TPropInfo& property, const QString& text) {
    QStringList items = FromCommaText(text);
    const bool removing = items.value(0).startsWith(u'-');
    int bits = 0;
    if (removing || items.value(0).startsWith(u'+')) {
        items.first().remove(0, 1);
        bits = property.get(object).ToInt();
    }
    for (const QString& item : std::as_const(items)) {
        const int mask = RequireOrdValue(property, item);
        bits = removing ? bits & ~mask : bits | mask;
    }
    property.set(object, bits);
}

void SetNestedFromText(QObject* nested, const QString& text) {
    if (auto* strings = dynamic_cast<TStrings*>(nested))
        strings->SetLines(FromCommaText(text));
    else
        SetPropsFromCommaText(nested, text);
}

void SetHandler(QObject& object, const TPropInfo& property, const QString& methodName) {
    QObject* owner = IsComponent(object) ? object.parent() : nullptr;
    if (const TPublishedMethod* method = owner ? ClassOf(*owner).FindMethod(methodName) : nullptr)
        property.setHandler(object, method->bind(*owner));
}

bool IsHandled(const QObject* object, const TPropInfo* property) {
    return object && property && property->kind != PropKind::Variant &&
           property->kind != PropKind::Int64;
}

} // namespace

const TPropInfo* FindPropInfo(QObject*& object, const QString& path) {
    const TPropInfo* property = nullptr;
    for (const QString& name : (path.endsWith(u'.') ? path.chopped(1) : path).split(u'.')) {
        if (property)
            object = property->getObject ? property->getObject(*object) : nullptr;
        property = object ? ClassOf(*object).FindProperty(name) : nullptr;
        if (!property)
            break;
    }
    return property;
}

Variant GetPropAsVariant(QObject* object, const TPropInfo* property) {
    if (!IsHandled(object, property))
        return {};
    if (property->kind == PropKind::Class)
        return HandleOf(property->getObject(*object));
    if (property->kind == PropKind::Method)
        return property->get(*object).ToBool() ? property->typeName : Variant();
    return property->get(*object);
}

void SetPropFromVariant(QObject* object, const TPropInfo* property, const Variant& value) {
    if (!IsHandled(object, property))
        return;
    if (property->kind == PropKind::Class && value.IsString())
        return SetNestedFromText(property->getObject(*object), value.ToString());
    if (property->IsReadOnly())
        RaiseReadOnlyProperty(property->name);
    switch (property->kind) {
    case PropKind::Integer:
    case PropKind::Char:
    case PropKind::Enumeration:
        return SetOrdinal(*object, *property, value.ToString());
    case PropKind::Set:
        return SetElements(*object, *property, value.ToString());
    case PropKind::Class:
        return property->setObject(*object, ObjectFromHandle(value.ToInt()));
    case PropKind::Method:
        return SetHandler(*object, *property, value.ToString());
    default:
        return property->set(*object, value);
    }
}

bool SetPropByName(QObject* object, const QString& name, const Variant& value) {
    const TPropInfo* property =
        object && value.HasValue() ? ClassOf(*object).FindProperty(name) : nullptr;
    SetPropFromVariant(object, property, value);
    return property != nullptr;
}

void SetPropsFromList(QObject* object, const QStringList& lines) {
    for (const QString& line : lines)
        SetPropByName(object, GetNamePart(line).trimmed(), GetValuePart(line));
}

void SetPropsFromCommaText(QObject* object, QStringView text) {
    SetPropsFromList(object, FromCommaText(text));
}

std::optional<int> ParseOrdValue(const TPropInfo& property, QStringView text) {
    if (const auto number = TryStrToInt(text))
        return number;
    const int ordinal = property.OrdinalOf(text.trimmed());
    if (property.kind == PropKind::Enumeration)
        return ordinal;
    if (property.kind == PropKind::Set && ordinal >= 0)
        return 1 << (ordinal % 32);
    return std::nullopt;
}

} // namespace tessara
