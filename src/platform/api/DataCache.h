#pragma once

#include "platform/com/Dispatch.h"

namespace tessara {

/// The data that a cache of the script host gives for a filter: its fields, and a packed table
/// of its records through IPersistStream.
class ICacheData : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{5E2C7A31-8B40-4F19-A6D3-2C71B09E4F58}";

    virtual int FieldCount() = 0;
    virtual QString FieldName(int index) = 0;
    virtual QString DisplayLabel(int index) = 0;
    virtual QString DisplayFormat(int index) = 0;
    virtual QString EditMask(int index) = 0;
};

/// A cache's data as a script holds it: the data object with the name of its cache.
class ICacheDataWrapper : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{5E2C7A32-8B40-4F19-A6D3-2C71B09E4F58}";

    virtual QString CacheName() = 0;
    virtual int RecordCount() = 0;
    /// An ICacheData.
    virtual Ref<IUnknown> Data() = 0;
};

} // namespace tessara
