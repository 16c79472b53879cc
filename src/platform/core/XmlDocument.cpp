#include "platform/core/Xml.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

namespace tessara {
namespace {

constexpr int MaxDepth = 500;
constexpr int MaxQuotedLength = 120;
// Line breaks stay as they are, and so does a text of blanks alone.
constexpr unsigned ParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

struct TPlace {
    TPlace(const QByteArray& utf8, qsizetype offset) {
        const QByteArray before = utf8.left(std::max<qsizetype>(offset, 0));
        const qsizetype start = before.lastIndexOf('\n') + 1;
        line = QString::number(before.count('\n') + 1);
        column = QString::number(QString::fromUtf8(before.sliced(start)).size() + 1);
        text = QString::fromUtf8(utf8.mid(start, utf8.indexOf('\n', start) - start)).trimmed();
    }

    QString line;
    QString column;
    QString text;
};

QString Reason(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_no_document_element:
        return u"В документе нет корневого элемента."_s;
    case pugi::status_end_element_mismatch:
        return u"Закрывающий тег отсутствует или не соответствует открывающему."_s;
    case pugi::status_bad_attribute:
        return u"Неверно записан атрибут."_s;
    case pugi::status_bad_start_element:
    case pugi::status_bad_end_element:
    case pugi::status_unrecognized_tag:
        return u"Неверно записан тег."_s;
    case pugi::status_out_of_memory:
        return u"Недостаточно памяти."_s;
    default:
        return u"Неверный синтаксис XML."_s;
    }
}

[[noreturn]] void RaiseParseError(const QString& reason, const QString& source,
                                  const TPlace& place) {
    throw EXML(u"%1\r\nРесурс: %2\r\nСтрока: %3\r\nСимвол: %4\r\nТекст: %5"_s.arg(
        reason, source, place.line, place.column, CutText(place.text, MaxQuotedLength)));
}

pugi::xml_node FindTooDeep(pugi::xml_node root) {
    struct TWalker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& node) override {
            if (depth() >= MaxDepth)
                found = node;
            return !found;
        }
        pugi::xml_node found;
    } walker;
    root.traverse(walker);
    return walker.found;
}

struct TDecoded {
    QString text;
    TXmlEncoding encoding;
};

TXmlEncoding MarkedEncoding(QStringConverter::Encoding encoding) {
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return TXmlEncoding::Utf16LE;
    case QStringConverter::Utf16BE:
        return TXmlEncoding::Utf16BE;
    default:
        return TXmlEncoding::Utf8WithMark;
    }
}

bool IsUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

TDecoded Decode(QByteArrayView bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes))
        return {QStringDecoder(*marked)(bytes), MarkedEncoding(*marked)};
    static const QRegularExpression declared(uR"(^\s*<\?xml[^>]*encoding\s*=\s*.windows-1251)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 200)));
    if (head.contains(declared))
        return {FromWin1251(bytes), TXmlEncoding::Windows1251};
    // As DecodeTextFile reads it.
    return {DecodeTextFile(bytes), IsUtf8(bytes) ? TXmlEncoding::Utf8 : TXmlEncoding::Windows1251};
}

} // namespace

TXmlDocument::TXmlDocument() : m_document(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::TXmlDocument(QAnyStringView rootName) : TXmlDocument() {
    CreateRoot(rootName);
}

TXmlDocument::TXmlDocument(TXmlDocument&&) noexcept = default;
TXmlDocument& TXmlDocument::operator=(TXmlDocument&&) noexcept = default;
TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::FromText(const QString& text, const QString& source) {
    TXmlDocument result;
    const QByteArray& utf8 = result.m_source = text.toUtf8();
    const pugi::xml_parse_result parsed = result.m_document->load_buffer(
        utf8.constData(), utf8.size(), ParseOptions, pugi::encoding_utf8);
    if (!parsed)
        RaiseParseError(Reason(parsed.status), source, {utf8, parsed.offset});
    if (const pugi::xml_node second{result.Root().Next().Node()})
        RaiseParseError(u"Корневой элемент должен быть один."_s, source,
                        {utf8, second.offset_debug()});
    if (const pugi::xml_node deep = FindTooDeep(*result.m_document))
        RaiseParseError(u"Слишком глубокая вложенность."_s, source, {utf8, deep.offset_debug()});
    return result;
}

TXmlDocument TXmlDocument::FromBytes(QByteArrayView bytes, const QString& source) {
    TDecoded decoded = Decode(bytes);
    TXmlDocument document = FromText(decoded.text, source);
    document.m_encoding = decoded.encoding;
    return document;
}

TXmlDocument TXmlDocument::Load(const QString& path) {
    return FromBytes(ReadFile(path), path);
}

XmlElement TXmlDocument::Root() const {
    return XmlElement(m_document->document_element().internal_object());
}

XmlElement TXmlDocument::CreateRoot(QAnyStringView name) {
    m_document->reset();
    m_source.clear();
    return XmlElement(m_document->internal_object()).Append(name);
}

QString TXmlDocument::ToText(bool indented) const {
    if (!Root())
        return {};
    return u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"_s + Root().Markup(indented);
}

QByteArray TXmlDocument::ToBytes(bool indented) const {
    return ToWin1251(ToText(indented));
}

QByteArray TXmlDocument::ToBytesIn(TXmlEncoding encoding, bool indented) const {
    if (encoding == TXmlEncoding::Windows1251 || !Root())
        return ToBytes(indented);
    const bool utf8 = encoding == TXmlEncoding::Utf8 || encoding == TXmlEncoding::Utf8WithMark;
    const QString text = u"<?xml version=\"1.0\" encoding=\""_s +
                         (utf8 ? u"UTF-8"_s : u"UTF-16"_s) + u"\"?>\r\n"_s +
                         Root().Markup(indented, true);
    const bool marked = encoding != TXmlEncoding::Utf8;
    QStringEncoder encoder(utf8                                ? QStringConverter::Utf8
                           : encoding == TXmlEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE,
                           marked ? QStringConverter::Flag::WriteBom
                                  : QStringConverter::Flag::Default);
    return encoder(text);
}

QString TXmlDocument::PlaceOf(XmlElement element) const {
    const TPlace place(m_source, pugi::xml_node(element.Node()).offset_debug() - 1);
    return u"строка %1, символ %2"_s.arg(place.line, place.column);
}

} // namespace tessara
