#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Xml.h"

#include <span>
#include <variant>

/// The building blocks of the template format: a record is an element, and a table of fields says
/// which of its members become which attributes.
namespace tessara::report {

/// Well-formed XML that is not what a report object writes. Whoever holds the document adds the
/// file's name and the element's place.
class EBadElement : public EXML {
public:
    EBadElement(XmlElement element, const QString& reason);

    XmlElement Element() const { return m_element; }

private:
    XmlElement m_element;
};

[[noreturn]] void RaiseUnknownElement(XmlElement element);
[[noreturn]] void RaiseUnknownAttribute(XmlElement element, const QString& name);

/// A text of one line is an attribute. Any other is a child element of <Line>s, so that its line
/// breaks and blanks survive whatever indents, converts or compares the file.
void WriteField(XmlElement element, QStringView name, const QString& value);
void WriteField(XmlElement element, QStringView name, int value);
void WriteField(XmlElement element, QStringView name, bool value);

void ParseField(XmlElement element, const QString& text, QString& value);
void ParseField(XmlElement element, const QString& text, int& value);
void ParseField(XmlElement element, const QString& text, bool& value);
/// The text that WriteField put into a child element.
QString ReadLines(XmlElement element);

/// Base64 in short lines.
QString EncodeBytes(const QByteArray& bytes);
QByteArray DecodeBytes(XmlElement element, const QString& text);

template <class Record>
struct TXmlField {
    QStringView name;
    std::variant<QString Record::*, int Record::*, bool Record::*> member;
};

template <class Record>
using TXmlFields = std::type_identity_t<std::span<const TXmlField<Record>>>;

/// Writes the fields that differ from those of `base`.
template <class Record>
void WriteFields(XmlElement element, const Record& record, TXmlFields<Record> fields,
                 const Record& base = {}) {
    for (const TXmlField<Record>& field : fields) {
        const auto write = [&](auto member) {
            if (record.*member != base.*member)
                WriteField(element, field.name, record.*member);
        };
        std::visit(write, field.member);
    }
}

/// Reads the fields that the element holds over those of `record`, and hands every other child
/// element to `readChild`.
template <class Record, class ReadChild = decltype(&RaiseUnknownElement)>
void ReadFields(XmlElement element, Record& record, TXmlFields<Record> fields,
                ReadChild readChild = RaiseUnknownElement) {
    const auto store = [&](const TXmlField<Record>& field, const QString& text) {
        std::visit([&](auto member) { ParseField(element, text, record.*member); }, field.member);
    };
    element.ForEachAttribute([&](const char* name, QUtf8StringView text) {
        const auto field = std::ranges::find_if(
            fields, [&](const TXmlField<Record>& each) { return SameXmlName(name, each.name); });
        if (field == fields.end())
            RaiseUnknownAttribute(element, QString::fromUtf8(name));
        store(*field, text.toString());
    });
    for (const XmlElement child : element.Children()) {
        const char* name = child.Utf8Name();
        const auto field = std::ranges::find_if(
            fields, [&](const TXmlField<Record>& each) { return SameXmlName(name, each.name); });
        if (field != fields.end())
            store(*field, ReadLines(child));
        else
            readChild(child);
    }
}

/// An element whose only field is a text.
void WriteTextElement(XmlElement element, QStringView field, const QString& text);
QString ReadTextElement(XmlElement element, QStringView field);

} // namespace tessara::report
