#pragma once

#include "platform/core/Unknown.h"

namespace tessara {

/// A two-dimensional matrix of texts with named columns, as running reports make them. Rows and
/// columns are numbered from the first to the last; none when the last is below the first.
class IMatrix : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{2E8B4C71-6D0A-4F39-B5E2-93C1A7D40F66}";

    virtual int FirstRow() = 0;
    virtual int LastRow() = 0;
    virtual int FirstColumn() = 0;
    virtual int LastColumn() = 0;
    virtual QString ColumnName(int column) = 0;
    virtual QString CellText(int row, int column) = 0;
};

} // namespace tessara
