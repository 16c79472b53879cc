#include "columnedit/model/TableEntries.h"

#include "framework/model/DataSetXML.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/data/HexText.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordTools.h"

namespace tessara::columnedit {
namespace {

const QString KeyFieldsParam = u"KeyFieldNames"_s;

/// The key fields and the user fields that old entries keep after their records: a kind of two
/// bytes (1 keys, 2 user fields), a length of four and the text. Reading stops at the first that
/// does not fit.
void ReadTrailers(TStaticSet& table, TStream& stream) {
    while (stream.Remaining() >= 6) {
        const qint16 kind = stream.Read<qint16>();
        const quint32 length = stream.Read<quint32>();
        if ((kind != 1 && kind != 2) || length > 65535 || length > stream.Remaining())
            return;
        const QString text = FromWin1251(stream.ReadBytes(length));
        if (kind == 1)
            table.KeyFieldNames = text;
        else
            table.SetParam(UserFieldsParam, text);
    }
}

bool SameFields(const TDataSet& target, const TDataSet& source) {
    if (target.Fields().Count() != source.Fields().Count())
        return false;
    for (const TField* field : source.Fields()) {
        const TField* own = target.FindField(field->FieldName());
        if (!own || own->DataType() != field->DataType() || own->Size() != field->Size())
            return false;
    }
    return true;
}

/// The target with the union of both field sets, its records kept.
void WidenFields(TStaticSet& target, const TDataSet& source) {
    TStaticSet copy;
    AssignData(copy, target);
    target.Close();
    AssignFields(target, source);
    for (const TField* field : copy.Fields())
        if (!target.FindField(field->FieldName()))
            target.AddField(field->FieldName(), field->DataType(), field->Size());
    target.Open();
    PumpMappedData(target, copy);
}

} // namespace

void WriteTableEntry(TStaticSet& table, TStream& stream) {
    table.SetParam(KeyFieldsParam, table.KeyFieldNames);
    PackMappedData(table, stream, {}, 26);
}

void ReadTableEntryEx(TStaticSet& table, TStream& stream, int flags) {
    if (stream.Remaining() == 0) {
        table.Close();
        table.KeyFieldNames.clear();
        table.Params().Clear();
        if (table.Fields().Count() > 0)
            table.Open();
        return;
    }
    // The storage version comes first: one that no reader knows is told before the table's
    // reader would call the data damaged.
    const qint64 start = stream.Position();
    const char version = stream.Read<char>();
    stream.Seek(start);
    if (version != OldPackedVersion && version != '0' && version != PackedVersion)
        throw Exception(u"ReadTableEntryEx: Неизвестный формат хранения таблицы"_s);
    TTransporter reader(stream);
    QString keys;
    TStaticSet scratch;
    if (reader.Version() == OldPackedVersion) {
        if (!reader.HasDefinedEnd())
            throw Exception(u"ReadTableEntryEx: Таблица хранится в старом формате, но имеет "
                            u"неопределенную длину. Извлечение данных невозможно"_s);
        ReadTrailers(scratch, stream);
        keys = scratch.KeyFieldNames;
    } else {
        for (const TParam* param : reader.Params()) {
            if (SameText(param->Name, KeyFieldsParam))
                keys = param->Value.ToString();
            else
                scratch.SetParam(param->Name, param->Value.ToString());
        }
    }
    table.KeyFieldNames = keys;
    table.Params().Clear();
    for (const TParam* param : scratch.Params())
        table.SetParam(param->Name, param->Value.ToString());
    CombineTableDataSet(table, reader, flags);
}

void CombineTableDataSet(TStaticSet& target, const TDataSet& source, int flags) {
    const QStringList userFields = FromCommaText(target.GetParam(UserFieldsParam));
    const QStringList keys = target.KeyFieldNames.split(u';', Qt::SkipEmptyParts);
    const bool empty = !target.Active() || target.IsEmpty();
    if ((flags & CombineFlag::Replace) || empty || (keys.isEmpty() && userFields.isEmpty())) {
        if ((flags & CombineFlag::KeepFields) && target.Fields().Count() > 0) {
            target.Close();
            target.Open();
            PumpMappedData(target, source);
        } else {
            AssignData(target, source);
        }
        return;
    }
    if (!SameFields(target, source))
        WidenFields(target, source);
    if (keys.isEmpty())
        throw Exception(
            u"uRegUtils.CombineTableDataSet: В исходной таблице отсутствуют ключевые поля"_s);
    for (const QString& key : keys)
        source.FieldByName(key.trimmed());
    const QString keyText = keys.join(u';');
    TUpdateScope update(target);
    source.ForEachRecord([&] {
        const Variant values = FieldValues(source, keyText);
        if (target.Locate(keyText, values))
            target.Edit();
        else
            target.Append();
        for (const TField* field : source.Fields()) {
            TField* own = target.FindField(field->FieldName());
            if (!own)
                continue;
            if (userFields.contains(field->FieldName(), Qt::CaseInsensitive) && !own->IsNull())
                continue;
            own->SetValue(field->Value());
        }
        target.Post();
    });
}

void AddTableNode(TStaticSet& table, XmlElement root, const QString& path, int flags,
                  const QString& name) {
    XmlElement node = root.Append("node");
    node.SetAttribute("path", path);
    XmlElement value = node.Append("value");
    value.SetAttribute("type", u"6"_s);
    value.SetAttribute("name", name);
    if (flags & ExportFlag::Hex) {
        TStream stream;
        WriteTableEntry(table, stream);
        value.SetText(Bin2HexStr(stream.Bytes()));
        return;
    }
    XmlElement element = value.Append("table");
    if (!table.KeyFieldNames.isEmpty())
        element.SetAttribute("key", table.KeyFieldNames);
    if (!table.GetParam(UserFieldsParam).isEmpty())
        element.SetAttribute("userfields", table.GetParam(UserFieldsParam));
    table.First();
    DataSetToXML(&table, element, 10);
}

void ExportTableToXML(TStaticSet& table, const QString& fileName, const QString& path, int flags,
                      const QString& name) {
    if (!table.Active() || table.IsEmpty())
        return;
    TXmlDocument document;
    if ((flags & ExportFlag::Append) && FileExists(fileName))
        document = TXmlDocument::Load(fileName);
    if (!document.Root())
        document.CreateRoot("registry");
    AddTableNode(table, document.Root(), path, flags, name);
    SaveFile(fileName, document.ToBytes(!(flags & ExportFlag::NotIndented)));
}

} // namespace tessara::columnedit
