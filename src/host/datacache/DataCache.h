#pragma once

#include "platform/api/DataCache.h"
#include "platform/com/ComObject.h"
#include "platform/core/PersistStream.h"

#include <memory>

namespace tessara {
class TStaticSet;
}

namespace tessara::host {

class TDatabase;

/// The data that a cache gave: its own copy of the records that passed the filter.
class TCacheData : public TInterfacedObject<ICacheData, IPersistStream> {
public:
    explicit TCacheData(std::unique_ptr<TStaticSet> records);
    ~TCacheData() override;

    int FieldCount() override;
    QString FieldName(int index) override;
    QString DisplayLabel(int index) override;
    QString DisplayFormat(int index) override;
    QString EditMask(int index) override;
    int RecordCount() override;

    Guid GetClassID() override { return {}; }
    void Load(const Ref<IStream>& stream) override;
    void Save(const Ref<IStream>& stream, bool clearDirty) override;
    qint64 GetSizeMax() override;

private:
    std::unique_ptr<TStaticSet> m_records;
};

class TCacheDataWrapper : public TAutoObject<ICacheDataWrapper> {
public:
    TCacheDataWrapper(QString cacheName, Ref<ICacheData> data)
        : m_name(std::move(cacheName)), m_data(std::move(data)) {}

    QString CacheName() override { return m_name; }
    int RecordCount() override { return m_data->RecordCount(); }
    Ref<IUnknown> Data() override { return m_data; }

private:
    QString m_name;
    Ref<ICacheData> m_data;
};

/// The cache manager over an SQLite file of the user's, created on first use with linked sample
/// tables. Table and field names are checked against the file's schema before they reach SQL.
class TCacheManager : public Implements<TComObject, ICacheManager, IDataDictionary> {
public:
    /// `path` empty: DataCache.sqlite in the user's data folder.
    explicit TCacheManager(const QString& path = {});
    ~TCacheManager() override;

    Ref<IDataCache> Cache(const QString& name) override;
    Ref<IDataDictionary> Dictionary() override { return this; }

    QStringList KeyFields(const QString& table) override;
    QString ReferencedTable(const QString& table, const QString& field) override;
    QStringList ReferencingTables(const QString& table) override;

    /// The records of a table that pass the filter.
    std::unique_ptr<TStaticSet> Read(const QString& table, const QString& filter);

private:
    struct TColumn {
        QString name;
        QString type;
        int key; ///< Its place in the primary key from 1, 0 for none.
    };
    struct TReference {
        QString field;
        QString table;
    };

    /// The table's own spelling, or raises "Таблица ... не найдена".
    QString TableName(const QString& name);
    std::vector<TColumn> Columns(const QString& table);
    std::vector<TReference> References(const QString& table);
    QStringList Tables();

    std::unique_ptr<TDatabase> m_database;
};

/// The one manager of the process.
Ref<TCacheManager> CacheManager();

} // namespace tessara::host
