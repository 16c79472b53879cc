#pragma once

#include <QString>

/// Folders stored in settings relative to a base folder.
namespace tessara::tileedit::paths {

/// The full form of `path` against the folder `base`. A path that does not begin with "." is
/// taken as it stands, and an empty one is the base. Of the segments of a relative path ("/" and
/// "\" both separate, runs count as one), ".." steps up, "." stays, ":N" (N a digit) repeats the
/// N-th segment of the base counted from its end (0 the last; never its first, the drive or the
/// root), and any other segment is appended with the separator that the base uses ("/" when it
/// has none). Raises for a ":" that no digit follows.
QString ResolvePath(const QString& base, const QString& path);

/// `folder` in the form that ResolvePath reads against `base`: beginning with "." when it lies
/// on the same drive or root, else as it stands.
QString RelativeToBase(const QString& base, const QString& folder);

/// The lines of a page's list of column-settings files, written for a template file that moves
/// from the folder `from` to the folder `to`: a line that names a folder, taken against `from`,
/// becomes relative to `to`; bare names and the built-in sources stay as they are.
QString RebaseSourceList(const QString& source, const QString& from, const QString& to);

} // namespace tessara::tileedit::paths
