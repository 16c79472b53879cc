#pragma once

#include "framework/adapters/GridAdapter.h"
#include "framework/adapters/GridColumnAdapter.h"
#include "framework/adapters/ImageListAdapter.h"
#include "framework/adapters/SqlParamAdapters.h"
#include "framework/adapters/StaticSetAdapter.h"

namespace tessara {

/// The current record of a data set as name and value pairs.
Ref<IPropList> RowPropList(const Ref<IAbstractDataSet>& dataSet);

/// Shows a component's adapter in the viewer of script objects, so that a grid, a data set or a
/// field is seen with its properties. Null, or an object that no adapter serves, shows nothing.
void ShowComponentInDebugViewer(QObject* component);

} // namespace tessara
