#include "reportadmin/model/TemplateReader.h"

#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "reportadmin/model/AdminUtils.h"
#include "reportadmin/model/TemplateFiles.h"

#include <QDir>

#include <set>

namespace tessara::reportadmin {
namespace {

using TNameSet = std::set<QString, TextLess>;

void AddAlgorithms(TNameSet& names, const Ref<ITableInfoX>& table) {
    if (!table)
        return;
    for (const QString& name : FromCommaText(table->Algorithms()))
        names.insert(name);
}

QStringList ToList(const TNameSet& names) {
    return {names.begin(), names.end()};
}

TTemplatePage ReadPage(const Ref<IZorTemplate>& page) {
    TTemplatePage read{page->TableInfo(), page->Queries()->Items(), {}};
    const Ref<IZorSheet> sheet = page->Sheet();
    for (int i = 0; sheet && i < sheet->Count(); ++i)
        read.sections << sheet->Item(i)->Name();
    return read;
}

bool IsDerivedTemplate(const QString& path) {
    return ExtractFileExt(path).compare(u".cld", Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList TTemplateContent::TableAlgorithms() const {
    TNameSet names;
    if (!pages.empty())
        AddAlgorithms(names, pages.front().table);
    return ToList(names);
}

QStringList TTemplateContent::ReportAlgorithms() const {
    TNameSet names;
    if (!pages.empty()) {
        AddAlgorithms(names, pages.front().table);
        for (const Ref<ITableInfoX>& query : pages.front().queries)
            AddAlgorithms(names, query);
    }
    return ToList(names);
}

QStringList TTemplateContent::Algorithms() const {
    TNameSet names;
    for (const TTemplatePage& page : pages) {
        AddAlgorithms(names, page.table);
        for (const Ref<ITableInfoX>& query : page.queries)
            AddAlgorithms(names, query);
    }
    return ToList(names);
}

QStringList TTemplateContent::Sections() const {
    TNameSet names;
    for (const TTemplatePage& page : pages)
        for (const QString& name : page.sections)
            if (!name.isEmpty())
                names.insert(name);
    return ToList(names);
}

/// A file read, or the message of why it could not be.
struct TTemplateReader::TEntry {
    TTemplateContent content;
    QString error;
};

TTemplateReader::TTemplateReader(QString root) : m_root(std::move(root)) {}

TTemplateReader::~TTemplateReader() = default;

const TTemplateContent& TTemplateReader::Open(const QString& reference) {
    return OpenFile(FileInsideRoot(m_root, WithoutParentPrefix(reference.trimmed())));
}

const TTemplateContent& TTemplateReader::OpenFile(const QString& path) {
    const QString key = FoldCase(QDir::cleanPath(NativePath(path)));
    std::shared_ptr<TEntry>& entry = m_cache[key];
    if (!entry) {
        try {
            entry = Read(NativePath(path));
        } catch (const std::exception& error) {
            entry = std::make_shared<TEntry>();
            entry->error = ErrorText(error);
        }
    }
    if (!entry->error.isEmpty())
        throw Exception(entry->error);
    return entry->content;
}

Ref<IZorTemplates> TTemplateReader::LoadCollection(const QString& path) {
    const Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(
        CLSID_Templates, u"Не могу создать коллекцию шаблонов.\r\nЗарегистрируйте Tessara.ocx."_s);
    templates->SetReading(-1);
    templates->LoadFromFile(path);
    return templates;
}

std::unique_ptr<TTemplateReader::TEntry> TTemplateReader::Read(const QString& path) {
    auto entry = std::make_unique<TEntry>();
    TTemplateContent& content = entry->content;
    if (!IsDerivedTemplate(path)) {
        content.templates = LoadCollection(path);
        for (const Ref<IZorTemplate>& page : content.templates->Items())
            content.pages.push_back(ReadPage(page));
        content.version = columnedit::ReadVersionInfo(content.templates);
        return entry;
    }
    // A derived template names its base by a bare name; the base lies beside it.
    TXmlDocument document;
    QString baseName;
    try {
        document = TXmlDocument::Load(path);
        baseName = ExtractFileName(NativePath(GetTemplateFileName(document)));
    } catch (const std::exception&) {
        throw Exception(u"Возникла ошибка при открытии файла : "_s + path);
    }
    if (baseName.isEmpty())
        throw Exception(u"Возникла ошибка при открытии файла : "_s + path);
    content.templates = LoadCollection(LocatePath(baseName, ExtractFilePath(path)));
    for (const Ref<IZorTemplate>& page : content.templates->Items())
        content.pages.push_back(ReadPage(page));
    if (content.pages.empty())
        content.pages.push_back(ReadPage(content.templates->Add()));
    content.pages.front().table = MakeDynamicTableInfo(document, content.pages.front().table);
    content.version = columnedit::ReadVersionInfo(content.templates);
    return entry;
}

} // namespace tessara::reportadmin
