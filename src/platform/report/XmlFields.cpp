#include "platform/report/XmlFields.h"
#include "platform/core/Excerpt.h"

namespace tessara::report {
namespace {

constexpr qsizetype Base64LineLength = 96;
constexpr QStringView Utf16Encoding = u"UTF-16";

bool XmlCanHold(QStringView text) {
    const auto allowed = [](QChar c) {
        return c >= u' ' ? c.unicode() < 0xFFFE : c == u'\t' || c == u'\r' || c == u'\n';
    };
    return std::ranges::all_of(text, allowed) && text.isValidUtf16();
}

void WriteLines(XmlElement element, const QString& text) {
    for (const QStringView line : text.tokenize(LineBreak))
        element.Append("Line").SetAttribute("Text", line.toString());
}

QByteArray Utf16Bytes(const QString& text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * qsizetype{sizeof(QChar)}};
}

QString FromUtf16Bytes(const QByteArray& bytes) {
    QString text(bytes.size() / qsizetype{sizeof(QChar)}, Qt::Uninitialized);
    std::copy_n(bytes.data(), text.size() * sizeof(QChar), reinterpret_cast<char*>(text.data()));
    return text;
}

QString ReadLine(XmlElement line) {
    std::optional<QString> text = line.FindAttribute("Text");
    if (!line.Is("Line") || !text)
        throw EBadElement(line, u"здесь должна быть строка текста"_s);
    return std::move(*text);
}

struct TTextRecord {
    QString text;
};

} // namespace

EBadElement::EBadElement(XmlElement element, const QString& reason)
    : EXML(u"Элемент \"%1\": %2."_s.arg(Excerpt(element.Name()), reason)), m_element(element) {}

void RaiseUnknownElement(XmlElement element) {
    throw EBadElement(element, u"здесь не может быть такого элемента"_s);
}

void RaiseUnknownAttribute(XmlElement element, const QString& name) {
    throw EBadElement(element, u"неизвестный атрибут \"%1\""_s.arg(Excerpt(name)));
}

void WriteField(XmlElement element, QStringView name, const QString& value) {
    if (!XmlCanHold(value)) {
        const XmlElement child = element.Append(name);
        child.SetAttribute("Encoding", Utf16Encoding.toString());
        WriteLines(child, EncodeBytes(Utf16Bytes(value)));
    } else if (value.contains(LineBreak)) {
        WriteLines(element.Append(name), value);
    } else {
        element.SetAttribute(name, value);
    }
}

void WriteField(XmlElement element, QStringView name, int value) {
    element.SetAttribute(name, QString::number(value));
}

void WriteField(XmlElement element, QStringView name, bool value) {
    WriteField(element, name, value ? 1 : 0);
}

void ParseField(XmlElement, const QString& text, QString& value) {
    value = text;
}

void ParseField(XmlElement element, const QString& text, int& value) {
    bool valid = false;
    value = text.toInt(&valid);
    if (!valid)
        throw EBadElement(element, u"\"%1\" не является целым числом"_s.arg(text));
}

void ParseField(XmlElement element, const QString& text, bool& value) {
    if (text != u"0" && text != u"1")
        throw EBadElement(element, u"вместо \"%1\" должно быть 0 или 1"_s.arg(text));
    value = text == u"1";
}

QString ReadLines(XmlElement element) {
    QStringList lines;
    for (const XmlElement line : element.Children())
        lines.append(ReadLine(line));
    const QString text = lines.join(LineBreak);
    const std::optional<QString> encoding = element.FindAttribute("Encoding");
    if (encoding && *encoding != Utf16Encoding)
        throw EBadElement(element, u"неизвестная кодировка \"%1\""_s.arg(*encoding));
    return encoding ? FromUtf16Bytes(DecodeBytes(element, text)) : text;
}

QString EncodeBytes(const QByteArray& bytes) {
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    QString text;
    for (qsizetype start = 0; start < base64.size(); start += Base64LineLength)
        AppendDelimited(text, QStringView(base64).mid(start, Base64LineLength), LineBreak);
    return text;
}

QByteArray DecodeBytes(XmlElement element, const QString& text) {
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1().replace("\r\n", ""),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw EBadElement(element, u"двоичные данные повреждены"_s);
    return *result;
}

void WriteTextElement(XmlElement element, QStringView field, const QString& text) {
    if (!text.isEmpty())
        WriteField(element, field, text);
}

QString ReadTextElement(XmlElement element, QStringView field) {
    const TXmlField<TTextRecord> fields[] = {{field, &TTextRecord::text}};
    TTextRecord record;
    ReadFields(element, record, fields);
    return record.text;
}

} // namespace tessara::report
