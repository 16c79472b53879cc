#include "plugins/areaeditor/model/ComplectFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"

#include <QStringEncoder>

#include <pugixml.hpp>

namespace tessara::areaeditor {
namespace {

QString FromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

/// Markup of a text: the five specials as entities, characters outside Windows-1251 as
/// references, everything else (blanks and line breaks too) as it stands.
void Escape(QString& out, const QString& text, bool attribute) {
    QStringEncoder encoder("windows-1251");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            continue;
        case u'<':
            out += u"&lt;"_s;
            continue;
        case u'>':
            out += u"&gt;"_s;
            continue;
        case u'"':
            if (attribute) {
                out += u"&quot;"_s;
                continue;
            }
            break;
        case u'\r':
            out += u"&#13;"_s;
            continue;
        case u'\n':
            if (attribute) {
                out += u"&#10;"_s;
                continue;
            }
            break;
        case u'\t':
            if (attribute) {
                out += u"&#9;"_s;
                continue;
            }
            break;
        default:
            break;
        }
        (void)encoder.encode(QStringView(&c, 1));
        if (encoder.hasError() || c.isSurrogate()) {
            encoder.resetState();
            out += u"&#"_s + QString::number(c.unicode()) + u';';
        } else {
            out += c;
        }
    }
}

bool HasElementChildren(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

void WriteElement(QString& out, pugi::xml_node node) {
    out += u'<' + FromUtf8(node.name());
    for (pugi::xml_attribute attribute : node.attributes()) {
        out += u' ' + FromUtf8(attribute.name()) + u"=\""_s;
        Escape(out, FromUtf8(attribute.value()), true);
        out += u'"';
    }
    if (!node.first_child()) {
        out += u"/>"_s;
        return;
    }
    out += u'>';
    const bool nested = HasElementChildren(node);
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
        case pugi::node_element:
            out += u"\r\n"_s;
            WriteElement(out, child);
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            // Between elements only the layout's own blank lines stand; a value's text is kept.
            if (!nested || !FromUtf8(child.value()).trimmed().isEmpty())
                Escape(out, FromUtf8(child.value()), false);
            break;
        default:
            break;
        }
    }
    if (nested)
        out += u"\r\n"_s;
    out += u"</"_s + FromUtf8(node.name()) + u'>';
}

} // namespace

QString RaisedVersion(const std::optional<QString>& version) {
    if (!version)
        return u"1.1"_s;
    const QStringList parts = version->split(u'.');
    if (parts.size() != 2)
        return *version;
    bool okA = false;
    bool okB = false;
    const int a = parts[0].toInt(&okA);
    const int b = parts[1].toInt(&okB);
    const auto digits = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    if (!okA || !okB || !digits(parts[0]) || !digits(parts[1]))
        return *version;
    return a < 1 || (a == 1 && b == 0) ? u"1.1"_s : *version;
}

void RewriteComplectFile(const QString& fileName, const QString& path) {
    TXmlDocument document;
    try {
        document = TXmlDocument::Load(fileName);
    } catch (const Exception& error) {
        throw Exception(u"Не могу загрузить xml-файл: "_s + fileName + u"\r\n"_s + error.Message());
    }
    pugi::xml_node registry;
    for (pugi::xml_node node = pugi::xml_node(document.Root().Node()); node;
         node = node.next_sibling()) {
        if (node.type() == pugi::node_element &&
            QString::fromUtf8(node.name()).compare(u"registry"_s, Qt::CaseInsensitive) == 0) {
            registry = node;
            break;
        }
    }
    if (!registry)
        throw Exception(u"В xml-файле не обнаружен узел registry: "_s + fileName);

    pugi::xml_attribute version = registry.attribute("version");
    const QString raised =
        RaisedVersion(version ? std::optional(FromUtf8(version.value())) : std::nullopt);
    if (version)
        version.set_value(raised.toUtf8().constData());
    else
        registry.append_attribute("version").set_value(raised.toUtf8().constData());
    pugi::xml_node deletion = registry.prepend_child("delnode");
    deletion.append_attribute("path").set_value(path.toUtf8().constData());

    SaveFile(fileName, LaidOutXml(document));
}

QByteArray LaidOutXml(const TXmlDocument& document) {
    QString text = u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"_s;
    for (pugi::xml_node node = pugi::xml_node(document.Root().Node()); node;
         node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            text += u"\r\n"_s;
            WriteElement(text, node);
        }
    }
    text += u"\r\n"_s;
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace tessara::areaeditor
