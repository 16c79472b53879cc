#pragma once

#include <QString>

// The rule for the name that a user types for a registry node, the same in every window that
// creates or renames one: the name is one part of a path.
namespace tessara {

/// Why `name` cannot name a node: it is empty or only blanks, or holds the path separator "\".
/// Empty when the name is sound.
QString NodeNameFault(const QString& name);
/// Raises NodeNameFault's message, with the code of an invalid argument, when there is one.
void CheckNodeName(const QString& name);

} // namespace tessara
