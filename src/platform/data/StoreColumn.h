#pragma once

#include "platform/data/RowList.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace tessara {

/// A value as a data set stores it; the default one is null.
using TCell = std::variant<std::monostate, qint64, double, QString, QByteArray>;

/// Which alternative of TCell a column holds. Packed tables store these numbers.
enum class TStorageKind { Integer = 1, Float = 2, Text = 3, Bytes = 4 };

inline bool IsNullCell(const TCell& cell) {
    return std::holds_alternative<std::monostate>(cell);
}

/// The values of one field in all rows. A row that was never set is null.
///
/// In the order of a column null comes first, and texts follow the Russian alphabet with letter
/// case ignored.
class TStoreColumn {
public:
    static std::unique_ptr<TStoreColumn> Create(TStorageKind kind);
    virtual ~TStoreColumn() = default;

    virtual bool IsNull(TRow row) const = 0;
    virtual TCell Get(TRow row) const = 0;
    /// The cell is null or of the column's kind.
    virtual void Set(TRow row, TCell&& cell) = 0;
    virtual void Clear() = 0;

    /// Negative when the row's value comes before `cell`, 0 when they rank the same.
    virtual int Compare(TRow row, const TCell& cell) const = 0;
    virtual void StableSort(std::vector<TRow>& rows, bool descending) const = 0;
};

} // namespace tessara
