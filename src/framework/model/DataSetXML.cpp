#include "framework/model/DataSetXML.h"

#include "platform/core/Convert.h"
#include "platform/core/StringList.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/HexText.h"
#include "platform/values/DateFormat.h"
#include "platform/values/FloatFormat.h"

#include <QRegularExpression>

namespace tessara {
namespace {

const QStringList ShortProperties = FromCommaText(
    u"FieldName=N Size=S DisplayLabel=DL Links LockMode=LM AccMode=AM OffsetItems=OFS Items=IL "
    u"ClsType=CT ClsName=CLSN");
const QStringList AllProperties =
    ShortProperties +
    FromCommaText(u"EditMask=EM Required=RQ ReadOnly=RO Alignment=AG "
                  u"DisplayWidth=DW Visible=V DisplayFormat=DF EditFormat=EF InMask");

/// The pairs (field name, XML name) of a field map.
class TFieldMap {
public:
    explicit TFieldMap(const QString& text) : m_entries(FromCommaText(text)) {}

    std::optional<QString> XmlNameOf(const QString& fieldName) const {
        for (const QString& entry : m_entries)
            if (SameText(GetNamePart(entry), fieldName))
                return GetValuePart(entry, true);
        return Unmapped(fieldName);
    }

    std::optional<QString> FieldNameOf(const QString& xmlName) const {
        for (const QString& entry : m_entries)
            if (SameText(GetValuePart(entry, true), xmlName))
                return GetNamePart(entry);
        return Unmapped(xmlName);
    }

private:
    std::optional<QString> Unmapped(const QString& name) const {
        return m_entries.isEmpty() ? std::optional(name) : std::nullopt;
    }

    QStringList m_entries;
};

void WriteDescription(TXMLFiler& filer, const QString& xmlName, TField& field, int options) {
    filer.BeginElement(u"FD"_s);
    filer.WriteObject(field);
    if (xmlName != field.FieldName())
        filer.ChangeProp(u"N"_s, xmlName);
    filer.WriteProp(u"FDT"_s, QString::number(int(field.DataType())));
    if ((options & xwAlwaysSize) && !ClassOf(field).FindProperty(u"Size"_s))
        filer.WriteProp(u"S"_s, QString::number(field.Size()));
    filer.EndElement();
}

void WriteRecords(const TDataSet& dataSet, XmlElement list, int options, const TXMLNameList& names,
                  int count) {
    const int first = count < 0 ? 0 : std::max(dataSet.RowIndex(), 0);
    for (int row = first; row < dataSet.RowCount() && row - first != count; ++row) {
        const TRecordPeek peek(dataSet, row);
        GetRecordXMLValue(list, options, names);
    }
}

/// Null when there is none; raises `tooMany` when there are several.
XmlElement OnlyElement(XmlElement parent, const QString& name, const QString& tooMany) {
    const std::vector<XmlElement> found = ElementsByTagName(parent, name);
    if (found.size() > 1)
        throw Exception(tooMany);
    return found.empty() ? XmlElement() : found.front();
}

QString XmlNameOf(XmlElement description) {
    const XmlElement name =
        OnlyElement(description, u"N"_s, u"Более одного описания поля в тегах недопустимо."_s);
    return name ? name.Text() : description.Attribute("N");
}

TXMLNameList ReadFields(XmlElement element, TDataSet& dataSet, int options, const TFieldMap& map) {
    const XmlElement list =
        OnlyElement(element, u"FDL"_s,
                    u"Найдено более одного описания полей. Невозможно корректно извлечь данные"_s);
    TXMLNameList names;
    for (const XmlElement description : ElementsByTagName(list, u"FD"_s)) {
        const QString xmlName = XmlNameOf(description);
        if (const std::optional<QString> fieldName = map.FieldNameOf(xmlName))
            names.Add(xmlName, XMLToFieldDef(dataSet, description, options, *fieldName));
    }
    return names;
}

void ReadRecords(XmlElement element, TDataSet& dataSet, const TXMLNameList& names) {
    const XmlElement list = OnlyElement(
        element, u"RL"_s,
        u"Найдено более одного описания записей. Невозможно корректно извлечь данные"_s);
    const std::vector<XmlElement> records = ElementsByTagName(list, u"R"_s);
    if (records.empty())
        return;
    dataSet.Open();
    const TUpdateScope update(dataSet);
    for (const XmlElement record : records)
        CreateRecordFromXML(dataSet, record, names);
}

void ReadValues(XmlElement record, const TXMLNameList& names) {
    const auto store = [&](const QString& name, const QString& text) {
        if (TField* field = names.Find(name))
            XMLTextToField(text, *field);
    };
    int index = 0;
    for (const XmlElement value : record.Children("V")) {
        const QString name = value.Attribute("N");
        if (name.trimmed().isEmpty())
            throw Exception(u"Пустое имя поля (%1)"_s.arg(index));
        store(name, value.Text());
        ++index;
    }
    for (const auto& [name, text] : record.Attributes())
        store(name, text);
}

std::unique_ptr<TField> NewDescribedField(const TSafeStringList& lines) {
    const auto type = TFieldType(StrToIntDef(lines.Value(u"FDT"), 0));
    std::unique_ptr<TField> field = NewField(lines.Value(u"CN"));
    if (!field && !StorageKindOf(type))
        throw Exception(u"Класс поля \"%1\" не зарегистрирован"_s.arg(lines.Value(u"CN")));
    if (!field)
        field = NewField(type);
    field->SetDataType(type);
    return field;
}

/// The usual 15 digits, or more where those would read back as another number.
QString ExactFloatText(double value) {
    const QString text = FloatToStr(value);
    if (TryStrToFloat(text) == value)
        return text;
    return QString::number(value, 'G', QLocale::FloatingPointShortest).replace(u'.', u',');
}

} // namespace

TXMLNameList::TXMLNameList(const TDataSet& dataSet, const QString& fieldMap) {
    const TFieldMap map(fieldMap);
    for (TField* field : dataSet.Fields())
        if (const std::optional<QString> xmlName = map.XmlNameOf(field->FieldName()))
            Add(*xmlName, *field);
}

void TXMLNameList::Add(const QString& xmlName, TField& field) {
    m_entries.emplace_back(xmlName, &field);
    m_byName.insert(FoldCase(xmlName), &field);
}

void DataSetToXML(const TDataSet* dataSet, XmlElement element, int options, const QString& fieldMap,
                  int count) {
    if (!dataSet)
        return;
    if (!element)
        throw Exception(u"DataSetToXML: передан неопределенный элемент XML"_s);
    Explained(u"DataSetToXML: ошибка сохранения данных в XML. ", [&] {
        const TXMLNameList names(*dataSet, fieldMap);
        FieldsToXML(element.Append("FDL"), options, names);
        WriteRecords(*dataSet, element.Append("RL"), options, names, count);
    });
}

void XMLToDataSet(XmlElement element, TDataSet* dataSet, int options, const QString& fieldMap) {
    if (!dataSet)
        throw Exception(u"XMLToDataSet: DataSet = nil, невозможно извлечь данные"_s);
    if (!element)
        throw Exception(u"XMLToDataSet: Element = nil, невозможно извлечь данные"_s);
    const bool rebuilds = options & xrRebuildFields;
    if (rebuilds)
        PrepareDataSet(*dataSet);
    Explained(u"XMLToDataSet: ошибка распаковки ДатаСета.", [&] {
        const TXMLNameList names = rebuilds
                                       ? ReadFields(element, *dataSet, options, TFieldMap(fieldMap))
                                       : TXMLNameList(*dataSet, fieldMap);
        if (!rebuilds || !names.IsEmpty())
            ReadRecords(element, *dataSet, names);
    });
}

void FieldsToXML(XmlElement list, int options, const TXMLNameList& names) {
    TXMLFiler filer(list);
    filer.ClassAttribute = u"CN"_s;
    filer.PropList = options & xwShortProperties ? ShortProperties : AllProperties;
    filer.Mode.setFlag(FilerMode::WriteElements, !(options & xwPropertyAttributes));
    if (options & xwAllProperties)
        filer.ValueOptions = FilerValue::ByName;
    Explained(u"FieldsToXML: ошибка создания описания поля. ", [&] {
        for (const auto& [xmlName, field] : names)
            WriteDescription(filer, xmlName, *field, options);
    });
}

XmlElement GetRecordXMLValue(XmlElement list, int options, const TXMLNameList& names) {
    return Explained(u"GetRecordXMLValue: ошибка создания XML описания записи. ", [&] {
        const XmlElement record = list.Append("R");
        for (const auto& [xmlName, field] : names) {
            if (field->IsNull())
                continue;
            if (options & xwValueAttributes)
                record.SetAttribute(xmlName, FieldToXMLText(*field));
            else
                record.Append("V", FieldToXMLText(*field)).SetAttribute("N", xmlName);
        }
        return record;
    });
}

void CreateRecordFromXML(TDataSet& dataSet, XmlElement record, const TXMLNameList& names) {
    Explained(u"CreateRecordFromXML: ошибка создания записи по XML описанию: ", [&] {
        dataSet.Append();
        try {
            ReadValues(record, names);
            dataSet.Post();
        } catch (...) {
            dataSet.Cancel();
            throw;
        }
    });
}

TField& XMLToFieldDef(TDataSet& dataSet, XmlElement description, int options,
                      const QString& fieldName) {
    TXMLFiler filer(description);
    filer.PropList = AllProperties;
    return XMLToField(dataSet, filer, options, fieldName);
}

TField& XMLToField(TDataSet& dataSet, TCustomXMLFiler& filer, int options,
                   const QString& fieldName) {
    return Explained(u"XMLToField: ошибка создания поля \"%1\". "_s.arg(fieldName),
                     [&]() -> TField& {
                         const TSafeStringList lines(filer.ReadProps({}, true));
                         std::unique_ptr<TField> field = NewDescribedField(lines);
                         filer.ReadObject(*field, lines.Lines());
                         if (options & xrNameFields)
                             field->setObjectName(dataSet.objectName() + fieldName);
                         return dataSet.AddField(std::move(field), fieldName);
                     });
}

void PrepareDataSet(TDataSet& dataSet) {
    Explained(u"PrepareDataSet: ошибка подготовки DataSet. ", [&] { dataSet.DestroyFields(); });
}

QString FieldToXMLText(const TField& field) {
    switch (field.DataType()) {
    case TFieldType::Boolean:
        return QString::number(field.AsInteger());
    case TFieldType::Float:
    case TFieldType::Currency:
        return ExactFloatText(field.AsFloat());
    case TFieldType::Date:
        return FormatDateTime(u"dd.mm.yyyy", field.AsFloat());
    case TFieldType::Time:
        return FormatDateTime(uR"(hh":"nn":"ss)", field.AsFloat());
    case TFieldType::DateTime:
        return FormatDateTime(uR"(dd.mm.yyyy hh":"nn":"ss)", field.AsFloat());
    default:
        const bool isBinary = field.StorageKind() == TStorageKind::Bytes;
        return isBinary ? Bin2HexStr(field.AsBytes()) : field.AsString();
    }
}

void XMLTextToField(const QString& text, TField& field) {
    static const QRegularExpression bareLineFeed(u"(?<!\r)\n"_s);
    if (field.StorageKind() == TStorageKind::Bytes)
        field.SetAsBytes(Hex2BinStr(text));
    else if (field.StorageKind() == TStorageKind::Text)
        field.SetAsString(text.contains(u'\n') ? QString(text).replace(bareLineFeed, u"\r\n"_s)
                                               : text);
    else if (field.DataType() == TFieldType::Float || field.DataType() == TFieldType::Currency)
        field.SetAsString(UnFormatFloat(text));
    else
        field.SetAsString(text);
}

} // namespace tessara
