#pragma once

#include "platform/report/ZorTemplates.h"

namespace tessara::report {

inline constexpr QStringView TemplateRootName = u"ReportTemplate";

/// A template as its file holds it: the parents are named, not yet loaded.
struct TStoredTemplate {
    Ref<TZorTemplates> content;
    QStringList parentFiles;
};

void WriteTemplate(XmlElement root, const TZorTemplates& content, const QStringList& parentFiles);
/// Raises EBadElement for damage, for another format and for a newer version.
TStoredTemplate ReadTemplate(XmlElement root);

} // namespace tessara::report
