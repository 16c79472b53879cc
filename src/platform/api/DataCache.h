#pragma once

#include "platform/com/Dispatch.h"

#include <QStringList>

namespace tessara {

/// The data cache of the script host: one manager for each process, with a cache for each table
/// of its database, named "T", and also "T[F]" for the same table asked by its field F.
/// Its program identifier is "HostDataCache.Manager".
inline constexpr Guid CLASS_DataCacheManager = "{5E2C7A30-8B40-4F19-A6D3-2C71B09E4F58}";

/// The data that a cache gives for a filter: its fields, and a packed table of its records
/// through IPersistStream.
class ICacheData : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5E2C7A31-8B40-4F19-A6D3-2C71B09E4F58}";

    virtual int FieldCount() = 0;
    virtual QString FieldName(int index) = 0;
    virtual QString DisplayLabel(int index) = 0;
    virtual QString DisplayFormat(int index) = 0;
    virtual QString EditMask(int index) = 0;
    virtual int RecordCount() = 0;
};

/// A cache's data as a script holds it: the data with the name of its cache.
class ICacheDataWrapper : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5E2C7A32-8B40-4F19-A6D3-2C71B09E4F58}";
    static const TInterfaceInfo& Members();

    virtual QString CacheName() = 0;
    virtual int RecordCount() = 0;
    /// An ICacheData.
    virtual Ref<IUnknown> Data() = 0;
};

/// The cached records of one table.
class IDataCache : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5E2C7A33-8B40-4F19-A6D3-2C71B09E4F58}";

    virtual QString Name() = 0;
    /// The records that pass a filter expression over the table's fields, all for an empty one.
    /// The filter is read as a data set's filter, never as SQL.
    virtual Ref<ICacheData> Data(const QString& filter) = 0;
    virtual Ref<ICacheDataWrapper> Wrapper(const QString& filter) = 0;
};

/// What the cache's database says of its tables' keys and references.
class IDataDictionary : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5E2C7A34-8B40-4F19-A6D3-2C71B09E4F58}";

    /// The key fields of a table, in their order.
    virtual QStringList KeyFields(const QString& table) = 0;
    /// The table that a field refers to; empty when it refers to none.
    virtual QString ReferencedTable(const QString& table, const QString& field) = 0;
    /// "T=F1,F2" for each table T whose fields F refer to `table`.
    virtual QStringList ReferencingTables(const QString& table) = 0;
};

class ICacheManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5E2C7A35-8B40-4F19-A6D3-2C71B09E4F58}";

    /// Raises for a table that the database does not have.
    virtual Ref<IDataCache> Cache(const QString& name) = 0;
    /// Null when the database describes no keys.
    virtual Ref<IDataDictionary> Dictionary() = 0;
};

} // namespace tessara
