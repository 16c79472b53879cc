#include "platform/report/TemplateXml.h"

#include "platform/report/XmlFields.h"

namespace tessara::report {
namespace {

constexpr QStringView FormatName = u"Tessara.Template";
constexpr int FormatVersion = 1;

struct THeader {
    QString format;
    int version = 0;
    QString ident;
};

constexpr TXmlField<THeader> HeaderFields[] = {
    {u"Format", &THeader::format},
    {u"Version", &THeader::version},
    {u"Ident", &THeader::ident},
};

constexpr TXmlField<TPageIds> PageFields[] = {
    {u"Id", &TPageIds::id},
    {u"Ident", &TPageIds::ident},
    {u"ParentId", &TPageIds::parentId},
};

struct TNamedPart {
    QString name;
    int flags = 0;
};

constexpr TXmlField<TNamedPart> ParamFields[] = {
    {u"Name", &TNamedPart::name},
    {u"Flags", &TNamedPart::flags},
};

constexpr TXmlField<TNamedPart> StratumFields[] = {{u"Name", &TNamedPart::name}};

struct TContent {
    int kind = PageContent::None;
    QString data;
};

constexpr TXmlField<TContent> ContentFields[] = {
    {u"Kind", &TContent::kind},
    {u"Data", &TContent::data},
};

void WriteParams(XmlElement page, const ITempParamsX& params) {
    for (int i = 0; i < params.Count(); ++i)
        WriteFields(page.Append("Param"), TNamedPart{params.Name(i), params.Flags(i)}, ParamFields);
}

void ReadParam(XmlElement element, ITempParamsX& params) {
    TNamedPart param;
    ReadFields(element, param, ParamFields);
    params.Add(param.name, param.flags);
}

void WriteStrata(XmlElement page, const IZorSheet& sheet) {
    for (int i = 0; i < sheet.Count(); ++i) {
        const XmlElement element = page.Append("Stratum");
        WriteFields(element, TNamedPart{sheet.Item(i)->Name()}, StratumFields);
        sheet.Item(i)->SaveToXML(element.Append("Matrix"));
    }
}

void ReadStratum(XmlElement element, IZorStratum& stratum) {
    TNamedPart header;
    ReadFields(element, header, StratumFields, [&](XmlElement child) {
        if (!child.Is("Matrix"))
            RaiseUnknownElement(child);
        stratum.LoadFromXML(child);
    });
    stratum.SetName(header.name);
}

void ReadContent(XmlElement element, IZorTemplate& page) {
    TContent content;
    ReadFields(element, content, ContentFields);
    page.SetContent(content.kind, DecodeBytes(element, content.data));
}

void WritePage(XmlElement element, TZorTemplate& page) {
    WriteFields(element, page.Ids(), PageFields);
    page.WriteCollections(element);
    page.TableInfo()->SaveToXML(element.Append("Table"));
    for (const Ref<ITableInfoX>& query : page.Queries()->Items())
        query->SaveToXML(element.Append("Query"));
    WriteParams(element, *page.TempParams());
    WriteStrata(element, *page.Sheet());
    if (page.HasContent() || page.ContentKind() != PageContent::None) {
        const TContent content{page.ContentKind(), EncodeBytes(page.Content())};
        WriteFields(element.Append("Content"), content, ContentFields);
    }
}

void ReadPagePart(XmlElement element, TZorTemplate& page) {
    if (element.Is("Table"))
        page.TableInfo()->LoadFromXML(element);
    else if (element.Is("Query"))
        page.Queries()->Add()->LoadFromXML(element);
    else if (element.Is("Param"))
        ReadParam(element, *page.TempParams());
    else if (element.Is("Stratum"))
        ReadStratum(element, *page.Sheet()->Add({}));
    else if (element.Is("Content"))
        ReadContent(element, page);
    else
        page.ReadCollection(element);
}

/// A second element of these would silently replace the first.
void RefuseRepeats(XmlElement parent) {
    for (const char* name :
         {"Properties", "Settings", "Parameters", "Events", "Table", "Content"}) {
        if (const XmlElement second = parent.Child(name).Next(name))
            throw EBadElement(second, u"такой элемент здесь уже есть"_s);
    }
}

void ReadPage(XmlElement element, TZorTemplate& page) {
    RefuseRepeats(element);
    page.Ids() = {};
    ReadFields(element, page.Ids(), PageFields, [&](XmlElement part) { ReadPagePart(part, page); });
    if (page.Id().isEmpty())
        throw EBadElement(element, u"нет атрибута \"Id\""_s);
}

Guid ReadIdentity(XmlElement element) {
    const QString text = ReadTextElement(element, u"X");
    const std::optional<Guid> identity = Guid::FromString(text);
    if (!identity)
        throw EBadElement(element, u"\"%1\" не является GUID"_s.arg(text));
    return *identity;
}

void ReadTemplatePart(XmlElement element, TStoredTemplate& stored) {
    TZorTemplates& content = *stored.content;
    if (element.Is("Page"))
        ReadPage(element, content.NewPage(content.Count()));
    else if (element.Is("GUID"))
        content.SetIdentity(ReadIdentity(element));
    else if (element.Is("Parent"))
        stored.parentFiles.append(ReadTextElement(element, u"File"));
    else
        content.ReadCollection(element);
}

/// Comes before all else, since a newer version may hold what this one takes for damage.
void CheckFormat(XmlElement root) {
    const int version = root.Attribute("Version").toInt();
    if (root.Attribute("Format") != FormatName || version < 1)
        throw EBadElement(root, u"это не шаблон отчета"_s);
    if (version > FormatVersion) {
        const QString reason = u"шаблон сохранен более новой версией программы "
                               u"(версия формата %1, поддерживается %2)"_s;
        throw EBadElement(root, reason.arg(version).arg(FormatVersion));
    }
}

} // namespace

void WriteTemplate(XmlElement root, const TZorTemplates& content, const QStringList& parentFiles) {
    WriteFields(root, THeader{FormatName.toString(), FormatVersion, content.Ident()}, HeaderFields);
    root.Append("GUID").SetAttribute("X", content.Identity().ToString());
    for (const QString& file : parentFiles)
        WriteTextElement(root.Append("Parent"), u"File", file);
    content.WriteCollections(root);
    for (const Ref<TZorTemplate>& page : content.Pages())
        WritePage(root.Append("Page"), *page);
}

TStoredTemplate ReadTemplate(XmlElement root) {
    CheckFormat(root);
    RefuseRepeats(root);
    TStoredTemplate stored{MakeRef<TZorTemplates>(), {}};
    THeader header;
    ReadFields(root, header, HeaderFields,
               [&](XmlElement part) { ReadTemplatePart(part, stored); });
    stored.content->SetIdent(header.ident);
    return stored;
}

} // namespace tessara::report
