#pragma once

#include "platform/core/Encoding.h"
#include "platform/core/Xml.h"

#include <vector>

namespace tessara::exchange {

/// Where an export writes its elements: into a document's tree, or straight into markup.
class TXmlOut {
public:
    virtual ~TXmlOut() = default;
    virtual void Start(QLatin1StringView name) = 0;
    virtual void Attribute(QLatin1StringView name, const QString& value) = 0;
    virtual void Text(const QString& text) = 0;
    virtual void End() = 0;
    /// An element built as a tree and then handed over by `EndTree`.
    virtual XmlElement StartTree(const char* name) = 0;
    virtual void EndTree(XmlElement element) = 0;

    void Element(QLatin1StringView name, QLatin1StringView attribute, const QString& value) {
        Start(name);
        Attribute(attribute, value);
        End();
    }
};

/// Appends to an element of a document, as a partial export into an open document does.
class TTreeOut final : public TXmlOut {
public:
    explicit TTreeOut(XmlElement root) : m_open{root} {}

    void Start(QLatin1StringView name) override { m_open.push_back(m_open.back().Append(name)); }
    void Attribute(QLatin1StringView name, const QString& value) override {
        m_open.back().SetAttribute(name, value);
    }
    void Text(const QString& text) override { m_open.back().SetText(text); }
    void End() override { m_open.pop_back(); }
    XmlElement StartTree(const char* name) override { return m_open.back().Append(name); }
    void EndTree(XmlElement) override {}

private:
    std::vector<XmlElement> m_open;
};

/// Writes the markup as the rows are read, without holding the whole document as a tree.
class TStreamOut final : public TXmlOut {
public:
    explicit TStreamOut(bool indented) : m_stream(indented) {}

    void Start(QLatin1StringView name) override { m_stream.Start(name); }
    void Attribute(QLatin1StringView name, const QString& value) override {
        m_stream.Attribute(name, value);
    }
    void Text(const QString& text) override { m_stream.Text(text); }
    void End() override { m_stream.End(); }
    XmlElement StartTree(const char* name) override {
        m_scratch = TXmlDocument();
        return m_scratch.CreateRoot(name);
    }
    void EndTree(XmlElement element) override { m_stream.Element(element); }

    QByteArray Bytes() {
        return ToWin1251(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"_s +
                         m_stream.Take());
    }

private:
    TXmlMarkupStream m_stream;
    TXmlDocument m_scratch;
};

} // namespace tessara::exchange
