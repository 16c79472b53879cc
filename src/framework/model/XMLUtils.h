#pragma once

#include "framework/model/qvXMLProp.h"

namespace tessara {

/// Indents the document and gives it with the Windows-1251 prolog; empty without a root element.
QString XMLDocumentToText(TXmlDocument& document);
/// Puts each child element that no text precedes on a line of its own, behind `level` tabs.
void IndentXMLNode(XmlElement node, int level);
/// Raises EXML with the reason and the place of a parse error.
TXmlDocument LoadXMLText(const QString& text);

inline XmlElement AddTextElement(XmlElement parent, const QString& name, const QString& text) {
    return parent.Append(name, text);
}

/// The elements of that name at any depth below `parent`, in document order.
std::vector<XmlElement> ElementsByTagName(XmlElement parent, const QString& name);

/// Runs `work` and puts `context` before the message of an error that it raises.
template <class Work>
decltype(auto) Explained(QStringView context, Work work) {
    try {
        return work();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        throw Exception(context.toString() + error.Message());
    }
}

} // namespace tessara
