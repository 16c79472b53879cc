#include "platform/data/PackedTable.h"

#include "platform/data/FieldClasses.h"
#include "platform/data/RecordTools.h"

namespace tessara {

namespace {

constexpr QByteArrayView Signature = "VDX";
constexpr quint32 UndefinedLength = 0xFFFFFFFF;
constexpr int MinStringSize = 4;

void WriteCell(TStream& stream, const TCell& cell) {
    stream.Write<quint8>(quint8(cell.index()));
    if (const auto* integer = std::get_if<qint64>(&cell))
        stream.Write<qint64>(*integer);
    else if (const auto* number = std::get_if<double>(&cell))
        stream.Write<double>(*number);
    else if (const auto* text = std::get_if<QString>(&cell))
        stream.WriteString(*text);
    else if (const auto* bytes = std::get_if<QByteArray>(&cell))
        stream.WriteBlock(*bytes);
}

Variant ReadValue(TStream& stream) {
    const quint8 kind = stream.Read<quint8>();
    if (kind == 0)
        return Variant::Null();
    switch (TStorageKind(kind)) {
    case TStorageKind::Integer:
        return stream.Read<qint64>();
    case TStorageKind::Float:
        return stream.Read<double>();
    case TStorageKind::Text:
        return stream.ReadString();
    case TStorageKind::Bytes:
        return stream.ReadBlock();
    }
    stream.Fail(u"Неизвестный вид значения в таблице"_s);
}

TCell CellOf(const Variant& value) {
    if (!value.HasValue())
        return {};
    if (value.IsInteger() || value.Type() == VarType::Boolean)
        return value.ToInt64();
    if (value.IsNumber() || value.Type() == VarType::Date)
        return value.ToDouble();
    return value.IsBytes() ? TCell(value.ToBytes()) : TCell(value.ToString());
}

void WriteParams(TStream& stream, const TParams& params) {
    stream.Write<qint32>(params.ItemCount());
    for (const TParam* param : params) {
        stream.WriteString(param->Name);
        stream.Write<quint8>(quint8(param->DataType));
        stream.Write<quint8>(quint8(param->ParamType));
        stream.Write<quint16>(quint16(param->Value.Type()));
        WriteCell(stream, CellOf(param->Value));
    }
}

void ReadParams(TStream& stream, TParams& params) {
    for (int left = stream.ReadCount(MinStringSize); left > 0; --left) {
        TParam& param = params.AddItem();
        param.Name = stream.ReadString();
        param.DataType = TFieldType(stream.Read<quint8>());
        param.ParamType = TParamType(stream.Read<quint8>());
        const auto type = VarType(stream.Read<quint16>());
        param.Value = ReadValue(stream).Cast(type);
    }
}

void WriteDefinition(TStream& stream, const TFieldDef& definition) {
    stream.WriteString(definition.name);
    stream.WriteString(definition.className);
    stream.Write<quint8>(quint8(definition.type));
    stream.Write<qint32>(qint32(definition.settings.size()));
    for (const auto& [name, text] : definition.settings) {
        stream.WriteString(name);
        stream.WriteString(text);
    }
}

TFieldDef ReadDefinition(TStream& stream) {
    TFieldDef definition;
    definition.name = stream.ReadString();
    definition.className = stream.ReadString();
    definition.type = TFieldType(stream.Read<quint8>());
    for (int left = stream.ReadCount(2 * MinStringSize); left > 0; --left) {
        const QString name = stream.ReadString();
        definition.settings.emplaceBack(name, stream.ReadString());
    }
    return definition;
}

/// Answers the fields whose values follow.
std::vector<const TField*> WriteFields(TStream& stream, const TDataSet& dataSet,
                                       const QString& mapping) {
    const auto pairs = ParseMapping(mapping, dataSet);
    std::vector<const TField*> fields;
    stream.Write<qint32>(qint32(pairs.size()));
    for (const auto& [packedName, ownName] : pairs) {
        TFieldDef definition = TFieldDef::Of(*fields.emplace_back(&dataSet[ownName]));
        definition.name = packedName;
        WriteDefinition(stream, definition);
    }
    return fields;
}

void WriteRecords(TStream& stream, const TDataSet& dataSet,
                  const std::vector<const TField*>& fields) {
    stream.Write<qint32>(fields.empty() ? 0 : dataSet.RowCount());
    dataSet.ForEachRecord([&] {
        for (const TField* field : fields)
            WriteCell(stream, field->Cell());
    });
}

} // namespace

void PackMappedData(const TDataSet& dataSet, TStream& stream, const QString& mapping, int options) {
    TStream body;
    const TParams none;
    WriteParams(body, options & pkParams ? dataSet.Params() : none);
    WriteRecords(body, dataSet, WriteFields(body, dataSet, mapping));

    stream.Write<char>(PackedVersion);
    stream.WriteBytes(Signature);
    stream.WriteBlock(body.Bytes());
}

void UnPackStoredData(TStream& stream, TDataSet& dataSet, int options, const QString& mapping) {
    if (!stream.AtEnd())
        return UnPackMappedData(stream, dataSet, options, mapping);
    if (options & pkReplaceFields)
        dataSet.Clear();
}

void UnPackMappedData(TStream& stream, TDataSet& dataSet, int options, const QString& mapping) {
    const TTransporter table(stream);
    const TUpdateScope update(dataSet);
    const bool replacesFields = (options & pkReplaceFields) || dataSet.FieldCount() == 0;
    if (replacesFields && mapping.isEmpty()) {
        AssignData(dataSet, table);
    } else {
        if (replacesFields)
            AssignMappedFields(dataSet, table, mapping);
        PumpMappedData(dataSet, table, mapping);
    }
    dataSet.Params().Merge(table.Params());
}

TTransporter::TTransporter(TStream& stream) : m_version(stream.Read<char>()) {
    const bool isKnown =
        m_version == PackedVersion || m_version == '0' || m_version == OldPackedVersion;
    if (!isKnown || stream.ReadBytes(Signature.size()) != Signature)
        stream.Fail(u"Данные не являются упакованной таблицей"_s);
    const quint32 length = stream.Read<quint32>();
    const qint64 start = stream.Position();
    m_hasDefinedEnd = m_version != OldPackedVersion || length != UndefinedLength;
    try {
        if (m_version != OldPackedVersion)
            ReadParams(stream, Params());
        ReadFields(stream);
        ReadRecords(stream);
    } catch (const EStreamError&) {
        throw;
    } catch (const Exception& error) {
        stream.Fail(error.Message());
    }
    if (m_hasDefinedEnd && stream.Position() - start != length)
        stream.Fail(u"Длина таблицы не совпадает с указанной в её заголовке"_s);
    SetReadOnly(true);
}

void TTransporter::ReadFields(TStream& stream) {
    for (int left = stream.ReadCount(3 * MinStringSize); left > 0; --left) {
        const TFieldDef definition = ReadDefinition(stream);
        AddField(definition.Create(), definition.name);
    }
}

void TTransporter::ReadRecords(TStream& stream) {
    int left = stream.ReadCount(std::max(FieldCount(), 1));
    Open();
    LoadRecords([&] {
        if (left-- == 0)
            return false;
        for (TField* field : Fields())
            field->SetValue(ReadValue(stream));
        return true;
    });
}

} // namespace tessara
