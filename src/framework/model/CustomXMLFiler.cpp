#include "framework/model/CustomXMLFiler.h"

#include "platform/com/Dispatch.h"
#include "platform/core/SldUtils.h"

namespace tessara {
namespace {

const QString ItemName = u"item"_s;

void RequireTypeInfo(const QObject& object) {
    if (const TClassInfo& info = ClassOf(object); !info.HasTypeInfo())
        throw Exception(u"Класс \"%1\" не поддерживает информацию о типах"_s.arg(info.Name()));
}

/// The part after "=", or the whole name where that is empty or missing: a view, since reading
/// looks through the list for every property.
QStringView XmlNameView(QStringView entry) {
    const qsizetype equals = entry.indexOf(u'=');
    if (equals < 0)
        return entry;
    const QStringView value = entry.sliced(equals + 1);
    return value.isEmpty() ? entry.first(equals) : value;
}

QString XmlNameOf(const QString& entry) {
    return XmlNameView(entry).toString();
}

QString OrdinalText(const TPropInfo& property, int value, bool byName) {
    if (property.kind == PropKind::Enumeration && (byName || property.IsBoolean()))
        return property.names.value(value, QString::number(value));
    if (property.kind != PropKind::Set || !byName)
        return QString::number(value);
    QString elements;
    for (int bit = 0; bit < property.names.size(); ++bit) {
        if (IsBitSet(value, bit))
            AppendDelimited(elements, property.names[bit], u",");
    }
    return elements;
}

[[noreturn]] void RaiseBadValue(const TPropInfo& property, const QString& text) {
    throw EConvertError(
        u"Недопустимое значение свойства \"%1\": \"%2\""_s.arg(property.name, text));
}

int RequireName(const TPropInfo& property, const QString& name) {
    const int ordinal = property.OrdinalOf(name);
    if (ordinal < 0)
        RaiseBadValue(property, name);
    return ordinal;
}

int OrdinalFrom(const TPropInfo& property, const Variant& value) {
    if (property.IsBoolean())
        return value.ToBool() ? 1 : 0;
    if (!value.IsString() || property.names.isEmpty())
        return value.ToInt();
    if (property.kind == PropKind::Enumeration)
        return RequireName(property, value.ToString());
    int bits = 0;
    for (const QString& name : FromCommaText(value.ToString().remove(u'[').remove(u']')))
        SetBit(bits, RequireName(property, name), true);
    return bits;
}

Variant ValueFromText(const TPropInfo& property, const QString& text) {
    bool isInteger = false;
    const int number = text.toInt(&isInteger);
    const Variant value = isInteger && property.kind != PropKind::String ? Variant(number) : text;
    if (!property.IsOrdinal())
        return value;
    const int ordinal = OrdinalFrom(property, value);
    if (ordinal < property.minimum || ordinal > property.maximum)
        RaiseBadValue(property, text);
    return ordinal;
}

} // namespace

void TCustomXMLFiler::WriteObject(QObject& object) {
    const TClassInfo& info = ClassOf(object);
    if (!ClassAttribute.isEmpty())
        WriteProp(ClassAttribute, info.Name());
    RequireTypeInfo(object);
    for (const QString& entry : QStringList(PropList)) {
        const QString name = GetNamePart(entry);
        TPropXData data{&object, info.FindProperty(name), name, XmlNameOf(entry)};
        if (!(OnWrite && OnWrite(*this, data)) && data.propInfo)
            WriteProperty(data);
    }
}

void TCustomXMLFiler::WriteProperty(TPropXData& data) {
    const TPropInfo& property = *data.propInfo;
    if (property.kind != PropKind::Class) {
        if (const auto text = ValueText(*data.instance, property))
            WriteProp(data.xmlName, *text);
    } else if (QObject* nested = property.getObject(*data.instance)) {
        if (const auto* strings = dynamic_cast<TStrings*>(nested))
            WriteProp(data.xmlName, ToCommaText(strings->Lines()));
        else
            WriteNested(data.xmlName, *nested);
    }
}

void TCustomXMLFiler::WriteNested(const QString& name, QObject& object) {
    BeginElement(name);
    const auto end = qScopeGuard([this] { EndElement(); });
    WriteObject(object);
    if (const auto* collection = dynamic_cast<TCollection*>(&object)) {
        for (int i = 0; i < collection->ItemCount(); ++i)
            WriteNested(ItemName, collection->ItemAt(i));
    }
}

std::optional<QString> TCustomXMLFiler::ValueText(QObject& object,
                                                  const TPropInfo& property) const {
    if (ValueOptions.testFlag(FilerValue::OnlyStored) && !property.IsStored(object))
        return std::nullopt;
    if (property.kind == PropKind::Method)
        return property.typeName;
    const Variant value = property.get(object);
    if (property.IsOrdinal()) {
        if (ValueOptions.testFlag(FilerValue::NoDefaults) && property.defaultValue == value.ToInt())
            return std::nullopt;
        return OrdinalText(property, value.ToInt(), ValueOptions.testFlag(FilerValue::ByName));
    }
    const bool isEmptyText = property.kind == PropKind::String && value.ToString().isEmpty();
    if (value.IsNull() || (isEmptyText && ValueOptions.testFlag(FilerValue::NoEmptyText)))
        return std::nullopt;
    return value.ToString();
}

void TCustomXMLFiler::ReadObject(QObject& object) {
    ReadObject(object, ReadProps({}, true));
}

void TCustomXMLFiler::ReadObject(QObject& object, const QStringList& lines) {
    for (const QString& line : lines) {
        const QString xmlName = GetNamePart(line);
        const std::optional<QString> name = PropertyNameOf(xmlName);
        if (!name)
            continue;
        TPropXData data{&object, ClassOf(object).FindProperty(*name), *name, xmlName,
                        GetValuePart(line)};
        if (!(OnRead && OnRead(*this, data)))
            ReadProperty(data);
    }
}

void TCustomXMLFiler::ReadCollectionItem(QObject& item, QStringView text) {
    ReadObject(item, FromCommaText(text));
}

std::optional<QString> TCustomXMLFiler::PropertyNameOf(const QString& xmlName) const {
    for (const QString& entry : PropList) {
        if (SameText(XmlNameView(entry), xmlName))
            return GetNamePart(entry);
    }
    return PropList.isEmpty() ? std::optional(xmlName) : std::nullopt;
}

void TCustomXMLFiler::ReadProperty(TPropXData& data) {
    RequireTypeInfo(*data.instance);
    const TPropInfo* property = data.propInfo;
    // An event is written as the name of its type, which gives no handler to restore.
    if (!property || property->kind == PropKind::Method ||
        (property->kind == PropKind::Enumeration && data.value.isEmpty()))
        return;
    if (property->kind == PropKind::Class) {
        if (QObject* nested = property->getObject(*data.instance))
            ReadNested(*nested, data.value);
    } else if (property->IsReadOnly()) {
        RaiseReadOnlyProperty(property->name);
    } else {
        property->set(*data.instance, ValueFromText(*property, data.value));
    }
}

void TCustomXMLFiler::ReadNested(QObject& object, const QString& text) {
    const QStringList lines = FromCommaText(text);
    if (auto* strings = dynamic_cast<TStrings*>(&object))
        return strings->SetLines(lines);
    ReadObject(object, lines);
    if (auto* collection = dynamic_cast<TCollection*>(&object)) {
        collection->ClearItems();
        for (const QString& line : lines) {
            if (SameText(GetNamePart(line), ItemName))
                ReadCollectionItem(collection->AddItem(), GetValuePart(line));
        }
    }
}

} // namespace tessara
