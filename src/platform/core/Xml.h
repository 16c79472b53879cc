#pragma once

#include <QList>
#include <QString>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

namespace tessara {

class XmlChildren;

/// Whether a name as the document holds it, in UTF-8, is `name`; without converting either.
inline bool SameXmlName(const char* utf8, QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit == 0 || unit >= 0x80)
            return QAnyStringView::equal(QUtf8StringView(utf8), name);
        // The end of a shorter name differs here too.
        if (static_cast<unsigned char>(utf8[i]) != unit)
            return false;
    }
    return utf8[name.size()] == '\0';
}

/// The encodings that a document is read in and written back in.
enum class TXmlEncoding {
    Windows1251,
    Utf8,
    Utf8WithMark, ///< with the byte-order mark
    Utf16LE,      ///< UTF-16 always has its mark
    Utf16BE,
};

/// A handle of an element, valid while its document lives. A null handle reads as an element
/// with nothing in it; changing one raises EXML. Names may be given as "..." or as QString.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(XmlElement, XmlElement) = default;

    QString Name() const;
    /// The name as the document holds it, in UTF-8 ending with a NUL; "" for a null handle.
    const char* Utf8Name() const;
    bool Is(QAnyStringView name) const;
    XmlElement Parent() const;
    /// The first child element, or the next sibling, of that name; of any name when it is empty.
    XmlElement Child(QAnyStringView name = {}) const;
    XmlElement Next(QAnyStringView name = {}) const;
    /// For `for (XmlElement column : columns.Children("Column"))`; `name` must outlive the loop.
    XmlChildren Children(QAnyStringView name = {}) const;

    /// The element's own text, with its blanks and line breaks.
    QString Text() const;
    std::optional<QString> FindAttribute(QAnyStringView name) const;
    QString Attribute(QAnyStringView name, const QString& fallback = {}) const;
    /// Names and values in document order.
    QList<std::pair<QString, QString>> Attributes() const;
    /// Calls `visit(name, value)` for every attribute in document order, with the document's own
    /// texts instead of copies: the name ends with a NUL, as SameXmlName wants it.
    template <class Visit>
    void ForEachAttribute(Visit visit) const {
        for (pugi::xml_attribute_struct* attribute = FirstAttribute(); attribute;
             attribute = NextAttribute(attribute))
            visit(AttributeName(attribute), AttributeValue(attribute));
    }

    /// These raise EXML for a name that XML does not allow and for a NUL character.
    XmlElement Append(QAnyStringView name) const;
    XmlElement Append(QAnyStringView name, const QString& text) const;
    /// Replaces all children.
    void SetText(const QString& text) const;
    void SetAttribute(QAnyStringView name, const QString& value) const;
    void Remove(XmlElement child) const;

    /// The element's markup. Indented, each child element starts a line, by CR LF and tabs.
    /// Characters outside Windows-1251 are references unless `anyCharacter` is set.
    QString Markup(bool indented = true, bool anyCharacter = false) const;

    /// For work that the members above do not cover; link pugixml to use it.
    pugi::xml_node_struct* Node() const { return m_node; }
    explicit XmlElement(pugi::xml_node_struct* node) : m_node(node) {}

private:
    pugi::xml_attribute_struct* FirstAttribute() const;
    static pugi::xml_attribute_struct* NextAttribute(pugi::xml_attribute_struct* attribute);
    static const char* AttributeName(pugi::xml_attribute_struct* attribute);
    static QUtf8StringView AttributeValue(pugi::xml_attribute_struct* attribute);

    pugi::xml_node_struct* m_node = nullptr;
};

class XmlChildren {
public:
    XmlChildren(XmlElement first, QAnyStringView name) : m_current(first), m_name(name) {}

    XmlChildren begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    XmlElement operator*() const { return m_current; }
    void operator++() { m_current = m_current.Next(m_name); }
    bool operator==(std::default_sentinel_t) const { return !m_current; }

private:
    XmlElement m_current;
    QAnyStringView m_name;
};

/// Writes markup as it goes, the same characters that `XmlElement::Markup` writes for the tree it
/// would otherwise take to build: a big document is written without being held twice. Names are
/// the caller's own and are not checked; texts with a NUL character raise EXML. An element holds
/// either a text or elements.
class TXmlMarkupStream {
public:
    explicit TXmlMarkupStream(bool indented = true, bool anyCharacter = false);

    void Start(QLatin1StringView name);
    /// Only straight after Start.
    void Attribute(QLatin1StringView name, const QString& value);
    /// The text of the element just started; an empty one writes nothing.
    void Text(const QString& text);
    /// A whole tree as the next child.
    void Element(XmlElement element);
    void End();
    /// Ends what is open and gives the markup.
    QString Take();

private:
    enum class TContent { None, Text, Elements };
    struct TOpen {
        QLatin1StringView name;
        bool tagOpen = true;
        TContent content = TContent::None;
    };

    void OpenChild();

    bool m_indented;
    bool m_anyCharacter;
    QString m_out;
    std::vector<TOpen> m_open;
};

/// Owns a tree of elements. Parsing raises EXML with the reason, the source's name, the line, the
/// column and the line's text; it refuses nesting deep enough to endanger a recursive reader.
class TXmlDocument {
public:
    TXmlDocument();
    explicit TXmlDocument(QAnyStringView rootName);
    TXmlDocument(TXmlDocument&&) noexcept;
    TXmlDocument& operator=(TXmlDocument&&) noexcept;
    ~TXmlDocument();

    static TXmlDocument FromText(const QString& text, const QString& source = {});
    /// Bytes in the encoding that they declare: Windows-1251, UTF-8 or UTF-16.
    static TXmlDocument FromBytes(QByteArrayView bytes, const QString& source = {});
    static TXmlDocument Load(const QString& path);

    XmlElement Root() const;
    /// Replaces the whole content with one empty element.
    XmlElement CreateRoot(QAnyStringView name);

    /// The Windows-1251 prolog and the root's markup, with references for the characters outside
    /// that code page; empty without a root. ToBytes gives the same, ready for SaveFile.
    QString ToText(bool indented = true) const;
    QByteArray ToBytes(bool indented = true) const;
    /// The document in `encoding`, its prolog naming it; for Windows-1251 what ToBytes gives.
    QByteArray ToBytesIn(TXmlEncoding encoding, bool indented = true) const;
    /// What FromBytes or Load found the bytes in; Windows-1251 for any other document.
    TXmlEncoding SourceEncoding() const { return m_encoding; }

    /// "строка 3, символ 5" for an element of a parsed document, for a reader's messages.
    QString PlaceOf(XmlElement element) const;

private:
    static TXmlDocument FromUtf8(QByteArray bytes, const QString& source);

    std::unique_ptr<pugi::xml_document> m_document;
    QByteArray m_source;
    TXmlEncoding m_encoding = TXmlEncoding::Windows1251;
};

} // namespace tessara
