#pragma once

#include "framework/model/CustomXMLFiler.h"

namespace tessara {

/// A new last child of `parent`.
inline XmlElement AppendChildElement(XmlElement parent, const QString& name) {
    return parent.Append(name);
}

/// The property filer over an XML document.
class TXMLFiler : public TCustomXMLFiler {
public:
    explicit TXMLFiler(XmlElement root = {}) : Root(root) {}

    XmlElement Root;
    /// The innermost element that was begun, or else the root.
    XmlElement Current() const { return m_open.empty() ? Root : m_open.back(); }

    QStringList ReadProps(XmlElement node, bool recursive) override;
    void WriteProp(const QString& name, const QString& value) override;
    /// Raises unless the current element has the attribute, or, when elements are written, exactly
    /// one descendant of that name.
    void ChangeProp(const QString& name, const QString& value) override;
    void BeginElement(const QString& name) override;
    void EndElement() override;

private:
    QStringList ReadLevel(XmlElement node, bool recursive, int depth) const;
    bool HasNestedContent(XmlElement element) const;

    std::vector<XmlElement> m_open;
};

} // namespace tessara
