#pragma once

#include "platform/report/TemplateXml.h"

namespace tessara::report {

/// The full path without symbolic links, so that one file has one name. The file need not exist.
QString RealPath(const QString& path);

/// Reads one template together with its parents, each time into new objects.
class TTemplateLoader {
public:
    Ref<TZorTemplates> LoadFile(const QString& path);
    Ref<TZorTemplates> LoadText(const QString& text);
    Ref<TZorTemplates> LoadElement(XmlElement root);
    /// One collection with the pages and the values of all the files.
    Ref<TZorTemplates> Join(const QStringList& files);

private:
    Ref<TZorTemplates> LinkParents(const TStoredTemplate& stored, const QString& heirFile);

    /// The files being loaded, from the heir to the remotest parent.
    QStringList m_chain;
};

} // namespace tessara::report
