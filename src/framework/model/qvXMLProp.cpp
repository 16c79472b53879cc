#include "framework/model/qvXMLProp.h"

#include "framework/model/XMLUtils.h"

namespace tessara {
namespace {

/// Each level doubles the quotes of the comma text below it, and objects may refer to each other
/// in a circle.
constexpr int MaxDepth = 12;

void CheckDepth(qsizetype depth) {
    if (depth > MaxDepth)
        throw EXML(u"Слишком глубокая вложенность свойств"_s);
}

[[noreturn]] void RaiseBadDescription(const QString& name) {
    throw Exception(u"TXMLFiler.ChangeProp - неправильное описание свойства "_s + name);
}

} // namespace

QStringList TXMLFiler::ReadProps(XmlElement node, bool recursive) {
    return ReadLevel(node ? node : Current(), recursive, 0);
}

QStringList TXMLFiler::ReadLevel(XmlElement node, bool recursive, int depth) const {
    CheckDepth(depth);
    QStringList lines;
    if (Mode.testFlag(FilerMode::ReadAttributes)) {
        for (const auto& [name, value] : node.Attributes())
            lines.append(name + u'=' + value);
    }
    for (const XmlElement child : node.Children()) {
        if (!HasNestedContent(child))
            lines.append(child.Name() + u'=' + child.Text());
        else if (recursive)
            lines.append(child.Name() + u'=' + ToCommaText(ReadLevel(child, true, depth + 1)));
    }
    return lines;
}

bool TXMLFiler::HasNestedContent(XmlElement element) const {
    return element.Child() ||
           (Mode.testFlag(FilerMode::ReadAttributes) && !element.Attributes().isEmpty());
}

void TXMLFiler::WriteProp(const QString& name, const QString& value) {
    if (Mode.testFlag(FilerMode::WriteElements))
        Current().Append(name, value);
    else
        Current().SetAttribute(name, value);
}

void TXMLFiler::ChangeProp(const QString& name, const QString& value) {
    if (!Mode.testFlag(FilerMode::WriteElements)) {
        if (!Current().FindAttribute(name))
            RaiseBadDescription(name);
        return Current().SetAttribute(name, value);
    }
    const std::vector<XmlElement> found = ElementsByTagName(Current(), name);
    if (found.size() != 1)
        RaiseBadDescription(name);
    found.front().SetText(value);
}

void TXMLFiler::BeginElement(const QString& name) {
    CheckDepth(std::ssize(m_open) + 1);
    m_open.push_back(AppendChildElement(Current(), name));
}

void TXMLFiler::EndElement() {
    if (!m_open.empty())
        m_open.pop_back();
}

} // namespace tessara
