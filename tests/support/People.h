#pragma once

#include "platform/core/Convert.h"
#include "platform/data/StaticSet.h"

namespace tessara::test {

/// Opens `set` with the fields ID, Name and Age and four records, in the order of their IDs.
inline void FillPeople(TDataSet& set) {
    set.AddField<TIntegerField>(u"ID"_s);
    set.AddField<TStringField>(u"Name"_s, 10);
    set.AddField<TIntegerField>(u"Age"_s);
    set.Open();
    set.AppendRecord({1, u"Яков", 30});
    set.AppendRecord({2, u"анна", 25});
    set.AppendRecord({3, u"Ёлкин", 30});
    set.AppendRecord({4, u"Егор", Variant::Null()});
    set.First();
}

/// The IDs of the shown records, as "1 2 3".
inline QString Ids(const TDataSet& set) {
    return ListField(set, u"ID"_s, u" "_s);
}

/// Edits one field of the current record and posts it.
inline void Change(TDataSet& set, const QString& field, const Variant& value) {
    set.Edit();
    set[field].SetValue(value);
    set.Post();
}

/// Opens `set` with a field of each kind, a record of awkward values and a record of nulls.
inline void FillAllTypes(TDataSet& set) {
    set.AddField<TStringField>(u"Имя"_s, 3).SetDisplayLabel(u"Полное имя"_s);
    set.AddField<TMemoField>(u"Memo"_s);
    set.AddField<TDateField>(u"Date"_s);
    set.AddField<TDateTimeField>(u"Stamp"_s);
    set.AddField<TFloatField>(u"Sum"_s);
    set.AddField<TWordBoolField>(u"Flag"_s);
    set.AddField<TStringsField>(u"Kind"_s).SetItems({u"Первый вид"_s, u"2"_s});
    set.AddField<TBlobField>(u"Blob"_s);
    set.AddField<TLargeintField>(u"Big"_s);
    set.Open();
    set.AppendRecord({u"длиннее <размера> ", u"Две\r\nстроки \"&\"", u"31.12.2005",
                      u"01.02.2003 04:05:06", 0.1 + 0.2, true, -1, QByteArray("\0\x98\xFF", 3),
                      (qint64(1) << 60) + 1});
    set.AppendRecord({u""});
    set.First();
}

/// Every shown record, as an array of arrays.
inline Variant AllRecords(const TDataSet& set) {
    std::vector<Variant> records;
    set.ForEachRecord([&] { records.push_back(CopyRecord(set)); });
    return Variant::Array(std::move(records));
}

} // namespace tessara::test
