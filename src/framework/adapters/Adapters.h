#pragma once

#include "framework/adapters/StaticSetAdapter.h"

namespace tessara {

/// The current record of a data set as name and value pairs.
Ref<IPropList> RowPropList(const Ref<IAbstractDataSet>& dataSet);

} // namespace tessara
