#include "framework/model/XMLUtils.h"

#include <pugixml.hpp>

namespace tessara {
namespace {

void MakeIndent(pugi::xml_node text, int level) {
    text.set_value(("\r\n" + std::string(std::max(level, 0), '\t')).c_str());
}

void CollectElements(XmlElement parent, const QString& name, std::vector<XmlElement>& found) {
    for (const XmlElement child : parent.Children()) {
        if (child.Is(name))
            found.push_back(child);
        CollectElements(child, name, found);
    }
}

} // namespace

QString XMLDocumentToText(TXmlDocument& document) {
    IndentXMLNode(document.Root(), 1);
    return document.ToText(false);
}

void IndentXMLNode(XmlElement element, int level) {
    pugi::xml_node node(element.Node());
    if (!element.Child() && node.first_child() == node.last_child())
        return;
    bool followsText = false;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            IndentXMLNode(XmlElement(child.internal_object()), level + 1);
            if (!followsText)
                MakeIndent(node.insert_child_before(pugi::node_pcdata, child), level);
        }
        followsText = child.type() == pugi::node_pcdata && *child.value();
    }
    if (!followsText)
        MakeIndent(node.append_child(pugi::node_pcdata), level - 1);
}

TXmlDocument LoadXMLText(const QString& text) {
    try {
        return TXmlDocument::FromText(text);
    } catch (const Exception& error) {
        throw EXML(u"Ошибка создания XML документа.\r\n"_s + error.Message());
    }
}

std::vector<XmlElement> ElementsByTagName(XmlElement parent, const QString& name) {
    std::vector<XmlElement> found;
    CollectElements(parent, name, found);
    return found;
}

} // namespace tessara
