#pragma once

#include "platform/api/HostServices.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "support/Sandbox.h"

#include <map>

namespace tessara::test {

/// A configuration store in memory. Its writes go to a copy until the outermost commit; it can
/// be told to fail the n-th write.
class TFakeStore : public TInterfacedObject<IConfigStore> {
public:
    Ref<IStream> ReadSection(int section, int) override {
        if (failReads)
            throw Exception(u"Нет связи с сервером"_s);
        const auto found = sections.find(section);
        return MakeStream(found == sections.end() ? QByteArray() : found->second);
    }
    void WriteSection(int section, const Ref<IStream>& data) override {
        if (++writeCount == failWrite)
            throw Exception(u": диск переполнен"_s);
        EXPECT_GT(depth, 0) << "written outside a transaction";
        pending[section] = data->Data().Bytes();
        written.push_back(section);
    }
    void StartTransaction() override {
        if (depth++ == 0)
            pending = sections;
    }
    void Commit() override {
        if (--depth == 0)
            sections = pending;
    }
    void Rollback() override { depth = 0; }

    /// The stored table of a section, read back.
    std::unique_ptr<TTransporter> Table(int section) const {
        TStream stream(sections.at(section));
        return std::make_unique<TTransporter>(stream);
    }

    std::map<int, QByteArray> sections;
    std::map<int, QByteArray> pending;
    std::vector<int> written;
    int depth = 0;
    int writeCount = 0;
    int failWrite = 0;
    bool failReads = false;
};

/// A packed table of integer and text columns: "ID:i,Name:s" and rows of values.
inline QByteArray PackedTable(const QString& columns,
                              const std::vector<std::vector<Variant>>& rows) {
    TStaticSet set;
    for (const QString& column : columns.split(u',')) {
        const QStringList parts = column.split(u':');
        const TFieldType type = parts.value(1) == u"i"   ? TFieldType::Integer
                                : parts.value(1) == u"b" ? TFieldType::Boolean
                                                         : TFieldType::String;
        set.AddField(parts[0], type, type == TFieldType::String ? 255 : 0);
    }
    set.Open();
    for (const std::vector<Variant>& row : rows)
        set.AppendRecord(row);
    TStream stream;
    PackMappedData(set, stream);
    return stream.Bytes();
}

/// A small believable configuration: two workplaces, three pages, four objects (one invisible,
/// one placed on two pages), two layouts and entries with their parameters.
inline void SeedConfiguration(TFakeStore& store) {
    store.sections[1] =
        PackedTable(u"ID:i,Name:s,Image:i,OrderNum:i"_s,
                    {{1, u"Администратор системы"_s, -1, 1}, {2, u"Бухгалтерия"_s, -1, 2}});
    store.sections[2] =
        PackedTable(u"ID:i,Name:s,Image:i,RecordIndex:i,MapID:i,OnlyAdmin:b,OrderNum:i"_s,
                    {{1, u"Конфигурация"_s, -1, 1, 1, true, 1},
                     {2, u"Платежные документы"_s, -1, 2, 2, false, 1},
                     {3, u"Отчетность"_s, -1, 2, 2, false, 2}});
    store.sections[3] =
        PackedTable(u"ID:i,Guid:s,Name:s,Type:i,Cls:s,Param:s,SharedParam:s"_s,
                    {{1, u"{4E2B7B01-93C5-4D18-B6F2-0A7C15D9E301}"_s, u"Редактор конфигурации"_s, 1,
                      u""_s, u""_s, u""_s},
                     {2, u""_s, u"Платежное поручение"_s, 3, u"00.12"_s, u""_s, u""_s},
                     {3, u""_s, u"Справочник банков"_s, 4, u"00.20"_s, u""_s, u""_s},
                     {4, u""_s, u"Баланс"_s, 2, u"01.01"_s, u""_s, u""_s}});
    store.sections[6] =
        PackedTable(u"ID:i,Name:s,Definition:s"_s,
                    {{1, u"Одна секция"_s, u"[1]"_s}, {2, u"Две панели"_s, u"[1][2]"_s}});
    store.sections[7] =
        PackedTable(u"ID:i,RecordIndex:i,Position:i,ObjectID:i,ReportName:s,Parameter:s"_s,
                    {{1, 1, 1, 1, u""_s, u""_s},
                     {2, 2, 1, 2, u""_s, u"Вид=1"_s},
                     {3, 3, 2, 2, u""_s, u"Вид=2"_s},
                     {4, 3, -1, 3, u""_s, u""_s}});
}

} // namespace tessara::test
