#include "debugger/formatter/Formater.h"

#include "debugger/formatter/ElementLayout.h"
#include "debugger/formatter/ElementReader.h"

namespace tessara::debugger {
namespace {

constexpr QByteArrayView DocumentStart =
    R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN"><html><head>)"
    R"(<meta http-equiv="Content-Type" content="text/html" /></head><body>)";
constexpr QByteArrayView DocumentEnd = "</body></html>";
constexpr qsizetype FragmentHeaderSize = 93;

QString HTMLEscape(QString text) {
    text.removeIf([](QChar c) { return c < u' '; });
    text.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
    return text.replace(u' ', u"&nbsp;"_s);
}

QString TokenHTML(const QString& text, const TFormatOptions& options) {
    QString html = HTMLEscape(options.Prefix + text + options.Suffix);
    if (!options.Color.isEmpty())
        html = u"<font color=%1>%2</font>"_s.arg(options.Color, html);
    for (const auto& [isSet, tag] :
         {std::pair{options.Underline, u'u'}, {options.Italic, u'i'}, {options.Bold, u'b'}}) {
        if (isSet)
            html = u"<%1>%2</%1>"_s.arg(QChar(tag), html);
    }
    return html;
}

} // namespace

void TFormater::LoadText(const QString& text) {
    if (!QStringView(text).trimmed().isEmpty())
        m_elements = ReadElements(Language, text);
}

void TFormater::Format() {
    if (!m_elements.empty())
        m_elements = LayOut(Language, m_elements);
}

QString TFormater::GetText() const {
    QString text;
    for (const TTextElement& element : m_elements)
        text += element.Text;
    return text;
}

QString TFormater::FormatText(const QString& text) {
    LoadText(text);
    Format();
    return GetText();
}

QString TFormater::GetHTML() const {
    if (m_elements.empty())
        return {};
    QString html = u"<font face=\"Courier New\" size=\"2\">\r\n"_s;
    for (const TTextElement& element : m_elements) {
        if (element.Kind == TElementKind::LineFeed)
            html += u"<br>\r\n"_s;
        if (element.IsGap())
            html += HTMLEscape(element.Text);
        else if (!QStringView(element.Text).trimmed().isEmpty())
            html += TokenHTML(element.Text, Language.OptionsOf(element));
    }
    return html + u"\r\n</font>\r\n"_s;
}

QByteArray TFormater::GetHTMLDocument() const {
    const QByteArray fragment = "<!--StartFragment-->" + GetHTML().toUtf8() + "<!--EndFragment-->";
    return DocumentStart.toByteArray().append(fragment).append(DocumentEnd);
}

QByteArray TFormater::GetHTMLFragment() const {
    const QByteArray document = GetHTMLDocument();
    const qsizetype end = FragmentHeaderSize + document.size();
    const QString header = QString::asprintf(
        "Version:1.0\nStartHTML:%08lld\nEndHTML:%08lld\nStartFragment:%08lld\nEndFragment:%08lld\n\n",
        FragmentHeaderSize, end, FragmentHeaderSize + DocumentStart.size(),
        end - DocumentEnd.size());
    return header.toLatin1() + document;
}

} // namespace tessara::debugger
