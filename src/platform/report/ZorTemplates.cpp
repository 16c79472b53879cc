#include "platform/report/ZorTemplates.h"

#include "platform/report/TemplateLoader.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/Values.h"

#include <QDir>

namespace tessara::report {

TZorTemplates::~TZorTemplates() {
    OwnPages(nullptr);
}

TZorTemplate& TZorTemplates::NewPage(int index) {
    CheckIndex(index, Count() + 1);
    TZorTemplate& page = **m_pages.insert(m_pages.begin() + index, MakeRef<TZorTemplate>());
    page.SetOwner(this);
    return page;
}

int TZorTemplates::PositionOf(const TZorTemplate& page) const {
    return IndexWhere(m_pages, [&](const auto& item) { return item.Get() == &page; });
}

void TZorTemplates::Move(int from, int to) {
    CheckIndex(to, Count());
    const Ref page = ItemAt(m_pages, from);
    m_pages.erase(m_pages.begin() + from);
    m_pages.insert(m_pages.begin() + to, page);
}

void TZorTemplates::LinkTo(const Ref<IZorTemplates>& parent) {
    m_parent = parent;
    for (const Ref<TZorTemplate>& page : m_pages) {
        if (!parent)
            page->LinkTo({});
        else if (const int index = parent->IndexOfId(page->ParentId()); index >= 0)
            page->LinkTo(parent->Item(index));
    }
}

std::vector<Ref<IZorTemplate>> TZorTemplates::Items() const {
    return {m_pages.begin(), m_pages.end()};
}

void TZorTemplates::Delete(int index) {
    ItemAt(m_pages, index)->SetOwner(nullptr);
    m_pages.erase(m_pages.begin() + index);
}

void TZorTemplates::Exchange(int first, int second) {
    std::swap(ItemAt(m_pages, first), ItemAt(m_pages, second));
}

int TZorTemplates::IndexOf(const QString& ident) const {
    const auto matches = [&](const auto& page) { return SameText(page->Ident(), ident); };
    return ident.isEmpty() ? -1 : IndexWhere(m_pages, matches);
}

int TZorTemplates::IndexOfId(const QString& id) const {
    return IndexWhere(m_pages, [&](const auto& page) { return page->Id() == id; });
}

QString TZorTemplates::UnusedPageIdent() const {
    int number = Count();
    while (IndexOf(QString::number(number)) >= 0)
        ++number;
    return QString::number(number);
}

void TZorTemplates::LoadFromFile(const QString& path) {
    Swap(*TTemplateLoader().LoadFile(path));
}

void TZorTemplates::SaveToFile(const QString& path, const SaveOptions& options) const {
    const QString target = RealPath(NativePath(path));
    if (m_parent && Own<TZorTemplates>(m_parent).m_ancestry.contains(target))
        throw Exception(
            u"Шаблон нельзя сохранить в файл его родительского шаблона \"%1\""_s.arg(path));
    const QDir folder(ExtractFilePath(target));
    QStringList parents = ParentFiles();
    for (QString& parent : parents)
        parent = folder.relativeFilePath(parent);
    const TXmlDocument document(TemplateRootName);
    WriteTemplate(document.Root(), *this, parents);
    SaveFile(NativePath(path), document.ToBytes() + "\r\n", options);
}

void TZorTemplates::LoadFromXML(XmlElement element) {
    Swap(*TTemplateLoader().LoadElement(element));
}

void TZorTemplates::SaveToXML(XmlElement element) const {
    WriteTemplate(element, *this, ParentFiles());
}

QString TZorTemplates::Text() const {
    const TXmlDocument document(TemplateRootName);
    SaveToXML(document.Root());
    return document.ToText();
}

void TZorTemplates::SetText(const QString& text) {
    Swap(*TTemplateLoader().LoadText(text));
}

void TZorTemplates::DeriveFromFiles(const QString& fileList) {
    SetParent(TTemplateLoader().Join(SplitLines(fileList)));
}

void TZorTemplates::SetParent(const Ref<IZorTemplates>& value) {
    if (!value)
        return LinkTo({});
    for (Ref<IZorTemplates> ancestor = value; ancestor; ancestor = ancestor->Parent()) {
        if (&Own<TZorTemplates>(ancestor) == this)
            throw Exception(u"Шаблон не может наследовать от самого себя"_s);
    }
    const Ref heir = MakeRef<TZorTemplates>();
    heir->m_parent = value;
    heir->MergeCollections(Own<TZorTemplates>(value));
    for (const Ref<IZorTemplate>& base : value->Items()) {
        TZorTemplate& page = heir->NewPage(heir->Count());
        page.DeriveFrom(base);
        page.SetIdent(base->Ident());
    }
    Swap(*heir);
}

void TZorTemplates::Swap(TZorTemplates& other) {
    SwapCollections(other);
    m_pages.swap(other.m_pages);
    std::swap(m_identity, other.m_identity);
    m_ident.swap(other.m_ident);
    std::swap(m_parent, other.m_parent);
    m_sourceText.swap(other.m_sourceText);
    m_ancestry.swap(other.m_ancestry);
    OwnPages(this);
    other.OwnPages(&other);
}

void TZorTemplates::OwnPages(TZorTemplates* owner) {
    for (const Ref<TZorTemplate>& page : m_pages)
        page->SetOwner(owner);
}

QStringList TZorTemplates::ParentFiles() const {
    return m_parent ? SplitLines(m_parent->SourceText()) : QStringList();
}

} // namespace tessara::report
