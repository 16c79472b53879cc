#include "platform/data/RecordTools.h"

#include "platform/data/FieldClasses.h"
#include "platform/data/NumericFields.h"
#include "platform/data/RecordSearch.h"

#include <QtNumeric>

#include <map>

namespace tessara {

namespace {

Variant ValuesOf(const std::vector<TField*>& fields) {
    std::vector<Variant> values;
    for (const TField* field : fields)
        values.push_back(field->Value());
    return Variant::Array(std::move(values));
}

bool IsSummed(const TField& field) {
    return dynamic_cast<const TFloatField*>(&field) || typeid(field) == typeid(TIntegerField) ||
           typeid(field) == typeid(TLargeintField);
}

void AddToSum(Variant& sum, const TField& field) {
    if (!sum.HasValue())
        sum = field.Value();
    else if (field.StorageKind() == TStorageKind::Float)
        sum = sum.ToDouble() + field.AsFloat();
    else if (qint64 total = 0; !field.IsNull())
        sum = qAddOverflow(sum.ToInt64(), field.Value().ToInt64(), &total)
                  ? Variant(sum.ToDouble() + field.AsFloat())
                  : Variant(total);
}

std::vector<std::vector<Variant>> GroupedRecords(const TDataSet& source, const QString& names) {
    const std::vector<TField*> keyFields = source.Fields().List(names);
    std::vector<std::vector<Variant>> records;
    std::map<TKey, size_t> groups;
    source.ForEachRecord([&] {
        TKey key;
        for (const TField* field : keyFields)
            key.push_back(field->Cell());
        const auto [group, isNew] = groups.try_emplace(std::move(key), records.size());
        if (isNew)
            return records.push_back(CopyRecord(source).Items());
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& field = source.Fields()[i];
            if (IsSummed(field) && !std::ranges::count(keyFields, &field))
                AddToSum(records[group->second][i], field);
        }
    });
    return records;
}

void ReplaceFields(TDataSet& target, const std::vector<TFieldDef>& definitions) {
    target.DestroyFields();
    for (const TFieldDef& definition : definitions)
        target.AddField(definition.Create(), definition.name);
}

void ReplaceRecords(TDataSet& target, const TDataSet& source) {
    const TUpdateScope update(target);
    target.Open();
    target.Clear();
    PumpMappedData(target, source);
    target.First();
}

} // namespace

Variant FieldValues(const TDataSet& dataSet, const QString& fieldNames) {
    const std::vector<TField*> fields = dataSet.Fields().ListOrAll(fieldNames);
    return fields.size() == 1 ? fields[0]->Value() : ValuesOf(fields);
}

void SetFieldValues(TDataSet& dataSet, const QString& fieldNames, const Variant& values) {
    const std::vector<TField*> fields = dataSet.Fields().ListOrAll(fieldNames);
    const std::vector<Variant> list = ValueList(values);
    if (list.size() != fields.size())
        throw EDatabaseError(u"Число значений не совпадает с числом полей"_s);
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(list[i]);
}

void SetFields(TDataSet& dataSet, const std::vector<Variant>& values) {
    for (int i = 0; i < std::ssize(values); ++i)
        if (!values[i].IsEmpty())
            dataSet.Fields()[i].SetValue(values[i]);
}

void AddRecord(TDataSet& dataSet, const std::vector<Variant>& values, bool append) {
    append ? dataSet.Append() : dataSet.Insert();
    try {
        SetFields(dataSet, values);
        dataSet.Post();
    } catch (...) {
        dataSet.Cancel();
        throw;
    }
}

void LoadValues(TDataSet& dataSet, const std::vector<std::vector<Variant>>& records) {
    auto record = records.begin();
    dataSet.LoadRecords([&] {
        if (record == records.end())
            return false;
        SetFields(dataSet, *record++);
        return true;
    });
}

void ClearFields(TDataSet& dataSet) {
    for (TField* field : dataSet.Fields().ListOrAll({}))
        if (field->FieldKind() == TFieldKind::Data)
            field->Clear();
}

Variant CopyRecord(const TDataSet& dataSet, const QString& fieldNames) {
    return ValuesOf(dataSet.Fields().ListOrAll(fieldNames));
}

void PasteRecord(TDataSet& dataSet, const Variant& values, const QString& fieldNames,
                 QFlags<TPasteOption> options) {
    const std::vector<TField*> fields = dataSet.Fields().ListOrAll(fieldNames);
    const std::vector<Variant> list = ValueList(values);
    dataSet.Edit();
    for (size_t i = 0; i < std::min(fields.size(), list.size()); ++i) {
        TField& field = *fields[i];
        const bool isAutomatic =
            field.FieldKind() != TFieldKind::Data || field.DataType() == TFieldType::AutoInc;
        const bool isSpared = ((options & poSkipNulls) && !list[i].HasValue()) ||
                              ((options & poKeepFilled) && !field.IsNull());
        if (!isAutomatic && !isSpared)
            field.SetValue(list[i]);
    }
}

QString AllFieldNames(const TDataSet& dataSet, QChar delimiter) {
    return dataSet.Fields().Names().join(delimiter);
}

QString ListField(const TDataSet& dataSet, const QString& fieldName, const QString& delimiter,
                  int count) {
    const TField& field = dataSet[fieldName];
    QStringList texts;
    for (int row = 0; row < dataSet.RowCount() && row != count; ++row) {
        const TRecordPeek peek(dataSet, row);
        texts.append(field.AsString());
    }
    return texts.join(delimiter);
}

void AssignFields(TDataSet& target, const TDataSet& source, const QString& fieldNames) {
    std::vector<TFieldDef> definitions;
    for (const TField* field : source.Fields().ListOrAll(fieldNames))
        definitions.push_back(TFieldDef::Of(*field));
    ReplaceFields(target, definitions);
}

void AssignMappedFields(TDataSet& target, const TDataSet& source, const QString& mapping) {
    std::vector<TFieldDef> definitions;
    for (const auto& [to, from] : ParseMapping(mapping, source))
        if (const TField* field = source.FindField(from))
            definitions.emplace_back(TFieldDef::Of(*field)).name = to;
    ReplaceFields(target, definitions);
}

QList<std::pair<QString, QString>> ParseMapping(const QString& mapping, const TDataSet& source) {
    QList<std::pair<QString, QString>> pairs;
    for (const QString& entry : FromCommaText(mapping))
        pairs.emplaceBack(GetNamePart(entry), GetValuePart(entry, true));
    if (pairs.isEmpty())
        for (const TField* field : source.Fields())
            pairs.emplaceBack(field->FieldName(), field->FieldName());
    return pairs;
}

void PumpMappedData(TDataSet& target, const TDataSet& source, const QString& mapping,
                    TUpdateStatus status, int count) {
    target.Open();
    std::vector<std::pair<TField*, const TField*>> pairs;
    for (const auto& [to, from] : ParseMapping(mapping, source))
        if (target.FindField(to) && source.FindField(from))
            pairs.emplace_back(&target[to], &source[from]);

    const int total = count < 0 ? source.RowCount() : std::min(count, source.RowCount());
    const auto valueAt = [&](int row, const TField& field) {
        const TRecordPeek peek(source, row);
        return field.Value();
    };
    int row = -1;
    const auto fill = [&] {
        if (++row >= total)
            return false;
        for (const auto& [to, from] : pairs)
            to->SetValue(valueAt(row, *from));
        return true;
    };
    target.LoadRecords(fill, status);
}

void AssignData(TDataSet& target, const TDataSet& source) {
    if (&target == &source)
        return;
    AssignFields(target, source);
    ReplaceRecords(target, source);
}

void GroupData(TDataSet& target, const TDataSet& source, const QString& groupFields) {
    const std::vector<std::vector<Variant>> records = GroupedRecords(source, groupFields);
    TDataSet groups;
    AssignFields(groups, source);
    groups.Open();
    LoadValues(groups, records);
    if (target.FieldCount() == 0)
        AssignFields(target, groups);
    ReplaceRecords(target, groups);
}

} // namespace tessara
