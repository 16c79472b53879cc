#include "platform/report/ValueXml.h"

#include "platform/core/Stream.h"
#include "platform/report/TableInfo.h"
#include "platform/report/Values.h"
#include "platform/report/Variables.h"
#include "platform/report/XmlFields.h"
#include "platform/report/ZorStyle.h"

#include <QLocale>

namespace tessara::report {
namespace {

struct TValueRecord {
    QString name;
    QString type;
    int lowBound = 0;
    QString data;
};

constexpr TXmlField<TValueRecord> ValueFields[] = {
    {u"Name", &TValueRecord::name},
    {u"Type", &TValueRecord::type},
    {u"LowBound", &TValueRecord::lowBound},
    {u"Data", &TValueRecord::data},
};

struct TTypeName {
    VarType type;
    QStringView name;
};

constexpr TTypeName TypeNames[] = {
    {VarType::String, u""},           {VarType::Integer, u"Integer"},
    {VarType::Boolean, u"Boolean"},   {VarType::Empty, u"Empty"},
    {VarType::Null, u"Null"},         {VarType::Byte, u"Byte"},
    {VarType::SmallInt, u"SmallInt"}, {VarType::Int64, u"Int64"},
    {VarType::Single, u"Single"},     {VarType::Double, u"Double"},
    {VarType::Currency, u"Currency"}, {VarType::Date, u"Date"},
    {VarType::Error, u"Error"},       {VarType::Bytes, u"Bytes"},
    {VarType::Array, u"Array"},       {VarType::Dispatch, u"Object"},
    {VarType::Unknown, u"Interface"},
};

bool IsFloat(VarType type) {
    using enum VarType;
    return type == Single || type == Double || type == Currency || type == Date;
}

QString FormatData(const Variant& value) {
    if (value.IsString())
        return value.ToString();
    if (value.IsBytes())
        return EncodeBytes(value.ToBytes());
    if (value.Type() == VarType::Boolean)
        return value.ToBool() ? u"1"_s : u"0"_s;
    if (IsFloat(value.Type()))
        return QString::number(value.ToDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.IsInteger() || value.Type() == VarType::Error)
        return QString::number(value.ToInt64());
    return {};
}

Variant ParseData(XmlElement element, VarType type, const QString& data) {
    if (type == VarType::String)
        return data;
    if (type == VarType::Bytes)
        return DecodeBytes(element, data);
    if (type == VarType::Empty || type == VarType::Null)
        return Variant().Cast(type);
    bool valid = false;
    const Variant number =
        IsFloat(type) ? Variant(data.toDouble(&valid)) : Variant(data.toLongLong(&valid));
    if (!valid)
        throw EBadElement(element, u"\"%1\" не является числом"_s.arg(data));
    return number.Cast(type);
}

void WriteObject(XmlElement element, const QString& name, const Ref<IUnknown>& object) {
    if (const Ref variables = As<IVariables>(object))
        variables->SaveToXML(element.Append("Variables"));
    else if (const Ref table = As<ITableInfoX>(object))
        table->SaveToXML(element.Append("Table"));
    else if (const Ref style = As<IZorStyle>(object))
        Own<TZorStyle>(style).SaveToXML(element.Append("Style"));
    else if (const Ref stream = As<IStream>(object))
        WriteTextElement(element.Append("Stream"), u"Data", EncodeBytes(stream->Data().Bytes()));
    else if (object)
        throw Exception(u"Объект в значении \"%1\" нельзя сохранить в шаблоне"_s.arg(name));
}

template <class Class>
Ref<IUnknown> Load(XmlElement element) {
    const Ref object = MakeRef<Class>();
    object->LoadFromXML(element);
    return object;
}

Ref<IUnknown> ReadObject(XmlElement element) {
    if (element.Is("Variables"))
        return Load<TVariables>(element);
    if (element.Is("Table"))
        return Load<TTableInfo>(element);
    if (element.Is("Style"))
        return Load<TZorStyle>(element);
    if (element.Is("Stream"))
        return MakeStream(DecodeBytes(element, ReadTextElement(element, u"Data")));
    RaiseUnknownElement(element);
}

Variant ReadArray(const std::vector<XmlElement>& children, int lowBound) {
    std::vector<Variant> items;
    for (const XmlElement child : children) {
        if (!child.Is("Item"))
            RaiseUnknownElement(child);
        items.push_back(ReadValue(child).value);
    }
    return Variant::Array(std::move(items), lowBound);
}

VarType TypeNamed(XmlElement element, const QString& name) {
    const auto found = std::ranges::find(TypeNames, QStringView(name), &TTypeName::name);
    if (found == std::end(TypeNames))
        throw EBadElement(element, u"неизвестный тип значения \"%1\""_s.arg(name));
    return found->type;
}

Variant MakeValue(XmlElement element, const TValueRecord& record,
                  const std::vector<XmlElement>& children) {
    const VarType type = TypeNamed(element, record.type);
    if (type == VarType::Array)
        return ReadArray(children, record.lowBound);
    const bool isObject = type == VarType::Dispatch || type == VarType::Unknown;
    if (children.size() > (isObject ? 1 : 0))
        RaiseUnknownElement(children.back());
    if (isObject)
        return Variant(children.empty() ? nullptr : ReadObject(children.front())).Cast(type);
    return ParseData(element, type, record.data);
}

} // namespace

void WriteValue(XmlElement element, const TNamedValue& named) {
    const TNestingLevel level;
    const Variant& value = named.value;
    const QStringView type = std::ranges::find(TypeNames, value.Type(), &TTypeName::type)->name;
    const int lowBound = value.IsArray() ? value.LowBound() : 0;
    WriteFields(element, TValueRecord{named.name, type.toString(), lowBound, FormatData(value)},
                ValueFields);
    if (value.IsObject())
        WriteObject(element, named.name, value.ToObject());
    if (!value.IsArray())
        return;
    for (const Variant& item : value.Items())
        WriteValue(element.Append("Item"), {{}, item});
}

TNamedValue ReadValue(XmlElement element) {
    TValueRecord record;
    std::vector<XmlElement> children;
    ReadFields(element, record, ValueFields, [&](XmlElement child) { children.push_back(child); });
    try {
        const TNestingLevel level;
        return {record.name, MakeValue(element, record, children)};
    } catch (const EBadElement&) {
        throw;
    } catch (const Exception& error) {
        throw EBadElement(element, error.Message());
    }
}

void WriteValues(XmlElement parent, const IVariables& values) {
    for (int i = 0; i < values.Count(); ++i)
        WriteValue(parent.Append("Value"), {values.NameAt(i), values.ValueAt(i)});
}

void ReadValueInto(IVariables& values, XmlElement element) {
    if (!element.Is("Value"))
        RaiseUnknownElement(element);
    const TNamedValue entry = ReadValue(element);
    values.SetValue(entry.name, entry.value);
}

} // namespace tessara::report
