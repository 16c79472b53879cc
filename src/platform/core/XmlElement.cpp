#include "platform/core/Xml.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"

#include <pugixml.hpp>

namespace tessara {
namespace {

using pugi::xml_node;

bool HasName(const char* utf8, QAnyStringView name) {
    return name.visit([utf8](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>)
            return SameXmlName(utf8, view);
        else
            return std::string_view(view.data(), view.size()) == utf8;
    });
}

XmlElement FirstFrom(xml_node node, QAnyStringView name) {
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && (name.isEmpty() || HasName(node.name(), name)))
            break;
    }
    return XmlElement(node.internal_object());
}

pugi::xml_attribute AttributeOf(xml_node node, QAnyStringView name) {
    pugi::xml_attribute attribute = node.first_attribute();
    while (attribute && !HasName(attribute.name(), name))
        attribute = attribute.next_attribute();
    return attribute;
}

bool IsText(xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

xml_node Writable(pugi::xml_node_struct* node) {
    if (!node)
        throw EXML(u"Объект не создан (nil)"_s);
    return xml_node(node);
}

QByteArray CheckedName(QAnyStringView view) {
    const QString name = view.toString();
    const auto starts = [](QChar c) { return c.isLetter() || c == u'_' || c == u':'; };
    const auto goesOn = [&](QChar c) { return starts(c) || c.isDigit() || c == u'-' || c == u'.'; };
    if (name.isEmpty() || !starts(name[0]) || !std::ranges::all_of(name, goesOn) ||
        !IsWin1251(name))
        throw EXML(u"Недопустимое имя в XML: \"%1\""_s.arg(name));
    return name.toUtf8();
}

QByteArray CheckedText(const QString& text) {
    if (text.contains(QChar::Null))
        throw EXML(u"Текст с нулевым символом нельзя записать в XML"_s);
    return text.toUtf8();
}

/// A text as the tree keeps it: one with a NUL character is refused, and what UTF-8 cannot hold
/// (a lone surrogate) reads back as UTF-8 gives it.
QString StoredText(const QString& text) {
    if (text.contains(QChar::Null))
        throw EXML(u"Текст с нулевым символом нельзя записать в XML"_s);
    const bool surrogates = std::ranges::any_of(text, [](QChar c) { return c.isSurrogate(); });
    return surrogates ? QString::fromUtf8(text.toUtf8()) : text;
}

class TMarkupWriter {
public:
    TMarkupWriter(QString& out, bool indented, bool anyCharacter)
        : m_indented(indented), m_anyCharacter(anyCharacter), m_out(out) {}

    void WriteElement(xml_node element, int level) {
        const QString name = QString::fromUtf8(element.name());
        m_out.append(u'<').append(name);
        for (const pugi::xml_attribute attribute : element.attributes())
            WriteAttribute(attribute);
        if (!element.first_child()) {
            m_out.append("/>"_L1);
            return;
        }
        m_out.append(u'>');
        WriteChildren(element, level);
        m_out.append("</"_L1).append(name).append(u'>');
    }

    void WriteAttribute(pugi::xml_attribute attribute) {
        m_out.append(u' ').append(QString::fromUtf8(attribute.name())).append("=\""_L1);
        WriteEscaped(QString::fromUtf8(attribute.value()), true);
        m_out.append(u'"');
    }

    /// Characters that stand as they are go out a run at a time.
    void WriteEscaped(QStringView text, bool inAttribute) {
        qsizetype run = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool layout = !inAttribute && (c == u'\r' || c == u'\n' || c == u'\t');
            const QLatin1StringView entity = Entity(c, inAttribute);
            if (entity.isEmpty() && (layout || (c >= u' ' && (m_anyCharacter || IsWin1251(c)))))
                continue;
            m_out.append(text.sliced(run, i - run));
            if (!entity.isEmpty())
                m_out.append(entity);
            else if (c.isHighSurrogate() && i + 1 < text.size())
                WriteReference(QChar::surrogateToUcs4(c, text[++i]));
            else
                WriteReference(c.unicode());
            run = i + 1;
        }
        m_out.append(text.sliced(run));
    }

    void StartLine(int level) { m_out.append(LineBreak).append(QString(level, u'\t')); }

private:
    /// Nothing is indented beside text, where it would become part of that text.
    void WriteChildren(xml_node element, int level) {
        const bool indent = m_indented && !element.find_child(IsText);
        for (const xml_node child : element.children()) {
            if (indent)
                StartLine(level + 1);
            if (IsText(child))
                WriteText(child);
            else
                WriteElement(child, level + 1);
        }
        if (indent)
            StartLine(level);
    }

    void WriteText(xml_node node) {
        const QString text = QString::fromUtf8(node.value());
        if (node.type() == pugi::node_cdata && (m_anyCharacter || IsWin1251(text)) &&
            !text.contains(u"]]>"))
            m_out.append("<![CDATA["_L1).append(text).append("]]>"_L1);
        else
            WriteEscaped(text, false);
    }

    static QLatin1StringView Entity(QChar c, bool inAttribute) {
        switch (c.unicode()) {
        case u'&':
            return "&amp;"_L1;
        case u'<':
            return "&lt;"_L1;
        case u'>':
            return "&gt;"_L1;
        case u'"':
            return inAttribute ? "&quot;"_L1 : ""_L1;
        default:
            return {};
        }
    }

    void WriteReference(uint code) { m_out.append("&#"_L1).append(QString::number(code)) += u';'; }

    bool m_indented;
    bool m_anyCharacter;
    QString& m_out;
};

} // namespace

QString XmlElement::Name() const {
    return QString::fromUtf8(xml_node(m_node).name());
}

const char* XmlElement::Utf8Name() const {
    return xml_node(m_node).name();
}

bool XmlElement::Is(QAnyStringView name) const {
    return m_node && HasName(xml_node(m_node).name(), name);
}

XmlElement XmlElement::Parent() const {
    const xml_node parent = xml_node(m_node).parent();
    return XmlElement(parent.type() == pugi::node_element ? parent.internal_object() : nullptr);
}

XmlElement XmlElement::Child(QAnyStringView name) const {
    return FirstFrom(xml_node(m_node).first_child(), name);
}

XmlElement XmlElement::Next(QAnyStringView name) const {
    return FirstFrom(xml_node(m_node).next_sibling(), name);
}

XmlChildren XmlElement::Children(QAnyStringView name) const {
    return {Child(name), name};
}

QString XmlElement::Text() const {
    QString text;
    for (const xml_node child : xml_node(m_node).children()) {
        if (IsText(child))
            text += QString::fromUtf8(child.value());
    }
    return text;
}

std::optional<QString> XmlElement::FindAttribute(QAnyStringView name) const {
    if (const pugi::xml_attribute attribute = AttributeOf(xml_node(m_node), name))
        return QString::fromUtf8(attribute.value());
    return std::nullopt;
}

QString XmlElement::Attribute(QAnyStringView name, const QString& fallback) const {
    return FindAttribute(name).value_or(fallback);
}

QList<std::pair<QString, QString>> XmlElement::Attributes() const {
    QList<std::pair<QString, QString>> all;
    for (const pugi::xml_attribute attribute : xml_node(m_node).attributes())
        all.append({QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value())});
    return all;
}

pugi::xml_attribute_struct* XmlElement::FirstAttribute() const {
    return xml_node(m_node).first_attribute().internal_object();
}

pugi::xml_attribute_struct* XmlElement::NextAttribute(pugi::xml_attribute_struct* attribute) {
    return pugi::xml_attribute(attribute).next_attribute().internal_object();
}

const char* XmlElement::AttributeName(pugi::xml_attribute_struct* attribute) {
    return pugi::xml_attribute(attribute).name();
}

QUtf8StringView XmlElement::AttributeValue(pugi::xml_attribute_struct* attribute) {
    return QUtf8StringView(pugi::xml_attribute(attribute).value());
}

XmlElement XmlElement::Append(QAnyStringView name) const {
    return XmlElement(Writable(m_node).append_child(CheckedName(name)).internal_object());
}

XmlElement XmlElement::Append(QAnyStringView name, const QString& text) const {
    const XmlElement child = Append(name);
    child.SetText(text);
    return child;
}

void XmlElement::SetText(const QString& text) const {
    const QByteArray value = CheckedText(text);
    xml_node node = Writable(m_node);
    node.remove_children();
    if (!value.isEmpty())
        node.append_child(pugi::node_pcdata).set_value(value);
}

void XmlElement::SetAttribute(QAnyStringView name, const QString& value) const {
    const QByteArray text = CheckedText(value);
    xml_node node = Writable(m_node);
    pugi::xml_attribute attribute = AttributeOf(node, name);
    if (!attribute)
        attribute = node.append_attribute(CheckedName(name));
    attribute.set_value(text.constData());
}

void XmlElement::Remove(XmlElement child) const {
    Writable(m_node).remove_child(xml_node(child.m_node));
}

QString XmlElement::Markup(bool indented, bool anyCharacter) const {
    QString out;
    if (m_node)
        TMarkupWriter(out, indented, anyCharacter).WriteElement(xml_node(m_node), 0);
    return out;
}

// ---- TXmlMarkupStream
// ----------------------------------------------------------------------------

TXmlMarkupStream::TXmlMarkupStream(bool indented, bool anyCharacter)
    : m_indented(indented), m_anyCharacter(anyCharacter) {}

void TXmlMarkupStream::OpenChild() {
    if (m_open.empty())
        return;
    TOpen& parent = m_open.back();
    if (parent.content == TContent::Text)
        throw EXML(u"Элемент с текстом не может содержать другие элементы"_s);
    if (parent.tagOpen)
        m_out.append(u'>');
    parent.tagOpen = false;
    parent.content = TContent::Elements;
    if (m_indented)
        TMarkupWriter(m_out, true, m_anyCharacter).StartLine(int(m_open.size()));
}

void TXmlMarkupStream::Start(QLatin1StringView name) {
    OpenChild();
    m_out.append(u'<').append(name);
    m_open.push_back({name});
}

void TXmlMarkupStream::Attribute(QLatin1StringView name, const QString& value) {
    if (m_open.empty() || !m_open.back().tagOpen)
        throw EXML(u"Атрибут \"%1\" пишется только сразу за началом элемента"_s.arg(name));
    m_out.append(u' ').append(name).append("=\""_L1);
    TMarkupWriter(m_out, m_indented, m_anyCharacter).WriteEscaped(StoredText(value), true);
    m_out.append(u'"');
}

void TXmlMarkupStream::Text(const QString& text) {
    if (m_open.empty() || m_open.back().content != TContent::None)
        throw EXML(u"Текст элемента пишется только до его дочерних элементов"_s);
    const QString stored = StoredText(text);
    if (stored.isEmpty())
        return;
    m_out.append(u'>');
    TMarkupWriter(m_out, m_indented, m_anyCharacter).WriteEscaped(stored, false);
    m_open.back().tagOpen = false;
    m_open.back().content = TContent::Text;
}

void TXmlMarkupStream::Element(XmlElement element) {
    if (!element)
        return;
    OpenChild();
    TMarkupWriter(m_out, m_indented, m_anyCharacter)
        .WriteElement(xml_node(element.Node()), int(m_open.size()));
}

void TXmlMarkupStream::End() {
    if (m_open.empty())
        throw EXML(u"Нет открытого элемента"_s);
    const TOpen element = m_open.back();
    m_open.pop_back();
    if (element.content == TContent::None) {
        m_out.append("/>"_L1);
        return;
    }
    if (element.content == TContent::Elements && m_indented)
        TMarkupWriter(m_out, true, m_anyCharacter).StartLine(int(m_open.size()));
    m_out.append("</"_L1).append(element.name).append(u'>');
}

QString TXmlMarkupStream::Take() {
    while (!m_open.empty())
        End();
    return std::exchange(m_out, {});
}

} // namespace tessara
