#pragma once

#include "platform/api/ReportValues.h"

#include <QStringList>

/// Entries of nested named-value collections, named by the list of names from the top down, so
/// that a name may hold any character.
namespace tessara::viewer {

/// The collection that `path` names, `root` for an empty path; raises "Не могу записать данные в
/// коллекцию" when some name on the way holds no collection.
Ref<IVariables> CollectionAtPath(const Ref<IVariables>& root, const QStringList& path);
/// The value of the last name of a non-empty path in the collection named by the others.
Variant GetPathValue(const Ref<IVariables>& root, const QStringList& path);
void SetPathValue(const Ref<IVariables>& root, const QStringList& path, const Variant& value);

/// The key text of an entry: the names joined by ".".
QString PathKeyText(const QStringList& path);

} // namespace tessara::viewer
