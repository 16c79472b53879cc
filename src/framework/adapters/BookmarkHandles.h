#pragma once

#include "platform/data/DataSet.h"

/// The numbers that scripts hold in place of bookmarks. A handle names one bookmark of one data
/// set from GetBookmark to FreeBookmark, and is never given out again.
namespace tessara {

int NewBookmarkHandle(const TDataSet& dataSet, TBookmark bookmark);
/// Nothing for 0, an unknown or freed handle, or one of another data set, and once the data set
/// is gone.
std::optional<TBookmark> FindBookmark(int handle, const TDataSet& dataSet);
/// Raises "Неверная закладка" where FindBookmark gives nothing.
TBookmark RequireBookmark(int handle, const TDataSet& dataSet);
void FreeBookmarkHandle(int handle);

} // namespace tessara
