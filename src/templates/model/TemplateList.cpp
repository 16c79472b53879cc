#include "templates/model/TemplateList.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"

namespace tessara::templates {

Ref<IVariables> CreateVariables() {
    return CreateObject<IVariables>(
        CLSID_Variables, u"Не могу создать коллекцию.\r\nЗарегистрируйте Tessara.ocx."_s);
}

Ref<IZorTemplates> CreateTemplates() {
    return CreateObject<IZorTemplates>(
        CLSID_Templates, u"Не могу создать коллекцию шаблонов.\r\nЗарегистрируйте Tessara.ocx."_s);
}

TCustomTemplateList::TCustomTemplateList(TPageClass pageClass)
    : m_pageClass(std::move(pageClass)), m_templates(CreateTemplates()) {}

TCustomTemplate* TCustomTemplateList::AppendPage(const Ref<IZorTemplate>& page) {
    return m_items.Add(m_pageClass(page));
}

TCustomTemplate* TCustomTemplateList::Add() {
    TCustomTemplate* page = AppendPage(m_templates->Add());
    page->Load();
    return page;
}

TCustomTemplate* TCustomTemplateList::Insert(int index) {
    CheckIndex(index, Count() + 1);
    return m_items.Insert(index, m_pageClass(m_templates->Insert(index)));
}

void TCustomTemplateList::Delete(int index) {
    CheckIndex(index, Count());
    m_templates->Delete(index);
    m_items.Delete(index);
}

void TCustomTemplateList::Exchange(int first, int second) {
    CheckIndex(first, Count());
    CheckIndex(second, Count());
    m_templates->Exchange(first, second);
    std::unique_ptr<TCustomTemplate> low = m_items.Extract(std::max(first, second));
    std::unique_ptr<TCustomTemplate> high = m_items.Extract(std::min(first, second));
    m_items.Insert(std::min(first, second), std::move(low));
    m_items.Insert(std::max(first, second), std::move(high));
}

void TCustomTemplateList::Clear() {
    m_templates->Clear();
    m_items.Clear();
}

void TCustomTemplateList::StoreAll() {
    for (int i = 0; i < Count(); ++i) {
        m_items[i]->Store();
        m_items[i]->Page()->SetOrder(i);
    }
}

void TCustomTemplateList::SaveToFile(const QString& fileName) {
    StoreAll();
    m_templates->SaveToFile(fileName);
}

void TCustomTemplateList::LoadFromFile(const QString& fileName) {
    Clear();
    m_templates->LoadFromFile(fileName);
    Rebuild();
}

void TCustomTemplateList::LoadFromXML(XmlElement element) {
    Clear();
    m_templates->LoadFromXML(element);
    Rebuild();
}

void TCustomTemplateList::LoadFromText(const QString& text) {
    m_templates->SetText(text);
    Rebuild();
}

void TCustomTemplateList::LoadFromFiles(const QString& fileList) {
    Clear();
    // The collection joins the parents and derives from them, or raises and stays empty.
    m_templates->DeriveFromFiles(JoinLines(SplitLines(fileList)));
    Rebuild();
}

void TCustomTemplateList::Rebuild() {
    m_items.Clear();
    for (const Ref<IZorTemplate>& page : m_templates->Items())
        AppendPage(page)->Load();
}

TCustomTemplate* TCustomTemplateList::FirstTemplate() {
    if (Count() != m_templates->Count())
        return nullptr;
    return Count() == 0 ? Add() : m_items[0];
}

} // namespace tessara::templates
