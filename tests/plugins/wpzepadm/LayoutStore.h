#pragma once

#include "platform/api/HostServices.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

#include <map>

namespace tessara::test {

/// A configuration store in memory whose writes wait for the commit of the outermost
/// transaction, and which can be told to refuse them.
class TLayoutStore : public TInterfacedObject<IConfigStore> {
public:
    std::map<int, QByteArray> sections;
    bool refuseWrites = false;
    int commits = 0;

    Ref<IStream> ReadSection(int section, int) override {
        const auto found = sections.find(section);
        return MakeStream(found == sections.end() ? QByteArray() : found->second);
    }
    void WriteSection(int section, const Ref<IStream>& data) override {
        if (refuseWrites)
            throw Exception(u"База данных доступна только для чтения"_s);
        data->Data().Seek(0);
        (m_depth > 0 ? m_pending : sections)[section] = data->Data().Bytes();
    }
    void StartTransaction() override { ++m_depth; }
    void Commit() override {
        if (--m_depth == 0) {
            for (const auto& [section, bytes] : m_pending)
                sections[section] = bytes;
            m_pending.clear();
            ++commits;
        }
    }
    void Rollback() override {
        m_depth = 0;
        m_pending.clear();
    }

    /// Stores a table of these columns ("Name:i", "Name:s" or "Name:b") and rows.
    void Put(int section, const QStringList& columns,
             const std::vector<std::vector<Variant>>& rows) {
        TStaticSet table;
        for (const QString& column : columns) {
            const QStringList parts = column.split(u':');
            const QString type = parts.value(1);
            table.AddField(parts[0],
                           type == u"s"   ? TFieldType::String
                           : type == u"b" ? TFieldType::Boolean
                                          : TFieldType::Integer,
                           type == u"s" ? 255 : 0);
        }
        table.Open();
        for (const auto& row : rows)
            table.AppendRecord(row);
        TStream stream;
        PackMappedData(table, stream);
        sections[section] = stream.Bytes();
    }
    /// A stored table, in the order it was written.
    TStaticSet& Get(int section) {
        TStaticSet& table = m_read[section];
        table.DestroyFields();
        TStream stream(sections[section]);
        UnPackMappedData(stream, table);
        return table;
    }
    /// One column of a stored table.
    QStringList Column(int section, const QString& name) {
        TStaticSet& table = Get(section);
        QStringList values;
        table.ForEachRecord([&] { values << table[name].AsString(); });
        return values;
    }

private:
    int m_depth = 0;
    std::map<int, QByteArray> m_pending;
    std::map<int, TStaticSet> m_read;
};

} // namespace tessara::test
