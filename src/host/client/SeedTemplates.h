#pragma once

#include "host/client/Seed.h"
#include "host/registry/Database.h"

#include <QString>

namespace tessara::host {

/// The general report parameters, in tree order: Latin identifiers on several levels and a few
/// Cyrillic ones. Written only while the table is empty.
void SeedReportParams(TDatabase& database);

/// The template files of the seeded reports below the template root `root`: a template of every
/// kind, in the root and in sub-folders, with column categories, strata and versions; among them
/// one built before its last change, one without a version, a damaged one, an archive that no
/// report uses, a derived template over a base that no report names, and the folder "Документы"
/// of the documents. Each is written where `ExampleFileWanted`.
void SeedReportTemplates(const QString& root, TExampleFiles which);

} // namespace tessara::host
