#pragma once

// A configuration store in memory, for the benchmarks of the sections that read and write the
// numbered sections of the host's configuration, and the packed tables those sections hold.

#include "platform/api/HostServices.h"
#include "platform/core/Stream.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

#include <functional>
#include <map>

namespace tessara::bench {

/// Sections written inside a transaction take effect at its commit.
class TMemoryConfigStore : public TInterfacedObject<IConfigStore> {
public:
    Ref<IStream> ReadSection(int section, int) override { return MakeStream(sections[section]); }
    void WriteSection(int section, const Ref<IStream>& data) override {
        data->Data().Seek(0);
        pending[section] = data->Data().Bytes();
    }
    void StartTransaction() override { pending.clear(); }
    void Commit() override {
        for (const auto& [section, bytes] : pending)
            sections[section] = bytes;
    }
    void Rollback() override { pending.clear(); }

    std::map<int, QByteArray> sections, pending;
};

/// A packed table of integer columns and then text columns, of `count` rows that `fill` writes;
/// it gets each row's number, counted from `first`.
inline QByteArray PackedTable(const QStringList& integers, const QStringList& texts, int count,
                              int first, const std::function<void(TDataSet&, int)>& fill) {
    TStaticSet set;
    for (const QString& name : integers)
        set.AddField(name, TFieldType::Integer);
    for (const QString& name : texts)
        set.AddField(name, TFieldType::String, 100);
    set.Open();
    set.LoadRecords([&, i = 0]() mutable {
        if (i == count)
            return false;
        fill(set, first + i++);
        return true;
    });
    TStream stream;
    PackMappedData(set, stream);
    return stream.Bytes();
}

} // namespace tessara::bench
