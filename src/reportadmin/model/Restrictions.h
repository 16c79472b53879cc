#pragma once

#include "platform/core/Text.h"

namespace tessara::reportadmin {

class TTemplateReader;

/// The restriction parameters that the algorithm limits let the algorithms take: the lines of the
/// section "[name]" of each algorithm, in order, without repeats (letter case ignored). `limits`
/// is the comma text of the host's limits.
QStringList AlgorithmLimitLines(const QString& limits, const QStringList& algorithms);

/// The restriction parameters that a report may have: those that the limits give to the
/// algorithms of the first page of each template, its table and its queries.
QStringList AllowedRestrictions(TTemplateReader& reader, const QStringList& references,
                                const QString& limits);

/// The parts of a comma list of parameters that `allowed` lacks, letter case ignored.
QStringList InvalidRestrictions(const QString& params, const QStringList& allowed);

/// One report's block of the list of invalid parameters: "Номер: … Имя: …", a blank line, the
/// parameters one on a line, and a blank line.
QString InvalidRestrictionsBlock(const QString& code, const QString& name,
                                 const QStringList& invalid);

/// Whether `names` holds `name`, letter case ignored.
bool ContainsName(const QStringList& names, const QString& name);

} // namespace tessara::reportadmin
