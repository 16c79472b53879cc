#pragma once

#include "platform/core/Stream.h"
#include "platform/core/Variant.h"

namespace tessara {

/// The host's way to its database. `values` is an array with one item for each "?" of the text.
class IQueryManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{6F1C8B42-3D75-4A0E-9B61-52E7D0A4C913}";

    /// The rows of a query, as a packed table.
    virtual Ref<IStream> Select(const QString& sql, const Variant& values) = 0;
    /// Answers the number of rows that the statement changed.
    virtual int Execute(const QString& sql, const Variant& values) = 0;
    /// These answer false when a transaction is already open, or none is.
    virtual bool StartTransaction() = 0;
    virtual bool Commit() = 0;
    virtual bool RollBack() = 0;
};

} // namespace tessara
