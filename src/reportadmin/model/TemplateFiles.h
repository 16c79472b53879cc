#pragma once

#include "platform/core/Text.h"

namespace tessara {
class TDataSet;
}

#include <functional>
#include <optional>
#include <vector>

namespace tessara::reportadmin {

/// The references that a `Template` value stands for: when every comma part is an integer, each
/// is a report identifier replaced by `baseTemplate(identifier / 100)` (a part with no such report
/// stays as it is); otherwise the whole value is one reference.
QStringList
ExpandTemplateValue(const QString& value,
                    const std::function<std::optional<QString>(int code)>& baseTemplate);

/// The file that `reference` names below the template root `root` (both with either separator),
/// found ignoring case. A reference whose path, once "." and ".." are resolved, leaves the root is
/// refused with `Файл "%s" находится вне папки шаблонов`.
QString FileInsideRoot(const QString& root, const QString& reference);

/// The reference of `path` relative to `root`, with "\" between folders, when the file lies inside
/// the root folder (compared by path components, ignoring case); nothing otherwise.
std::optional<QString> ReferenceInsideRoot(const QString& root, const QString& path);

/// A reference without the leading "..\", which stands for the root itself.
QString WithoutParentPrefix(QString reference);

/// The template files below `root` matching `masks` (";" between them) that no record of the
/// stored configuration `stored` uses, relative to the root with "\". A file is used when a
/// `Template` value, resolved as opening resolves it, names it, or when a used derived template
/// (".cld") names it as its base, which lies beside it.
QStringList UnusedTemplates(const QString& root, const TDataSet& stored, const QString& masks);

/// Another configured section whose templates lie below its own root.
struct TConfiguredSection {
    QString root;
    const TDataSet* stored;
};
/// As above; a file that any of `others` uses is used too, wherever its root lies.
QStringList UnusedTemplates(const QString& root, const TDataSet& stored, const QString& masks,
                            const std::vector<TConfiguredSection>& others);

/// The 1-based index of the dialog filter ("text|masks|text|masks...") whose first mask has the
/// extension of `reference`, ignoring case: the last filter when none has it, 1 for no reference.
int FilterIndexOfReference(const QString& filter, const QString& reference);

} // namespace tessara::reportadmin
