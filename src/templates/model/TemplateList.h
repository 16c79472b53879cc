#pragma once

#include "templates/model/CustomTemplate.h"

#include <functional>

namespace tessara::templates {

/// Makes the mirror of a page; each program lists its own kind of page.
using TPageClass = std::function<std::unique_ptr<TCustomTemplate>(const Ref<IZorTemplate>&)>;

/// The pages of one template, kept in step with its collection object: mirror i stands for
/// page i, and the counts agree.
class TCustomTemplateList : public TSafeObject {
public:
    /// Creates the collection object by its class; raises when it cannot be had.
    explicit TCustomTemplateList(TPageClass pageClass);

    int Count() const { return m_items.Count(); }
    TCustomTemplate* operator[](int index) const { return m_items[index]; }
    TCustomTemplate* GetTemplate(int index) const { return m_items[index]; }
    int IndexOf(const TCustomTemplate* page) const { return m_items.IndexOf(page); }
    const Ref<IZorTemplates>& Templates() const { return m_templates; }

    /// A new, loaded page at the end.
    virtual TCustomTemplate* Add();
    /// A new page at `index`, not loaded.
    virtual TCustomTemplate* Insert(int index);
    virtual void Delete(int index);
    virtual void Exchange(int first, int second);
    virtual void Clear();

    /// Stores every page and numbers the page objects in list order.
    virtual void StoreAll();
    virtual void SaveToFile(const QString& fileName);
    virtual void LoadFromFile(const QString& fileName);
    virtual void LoadFromXML(XmlElement element);
    /// Loads the whole template from its text, as a host program hands it over.
    void LoadFromText(const QString& text);
    /// Becomes a new heir of the template files listed one on each line. Leaves the list empty
    /// when that fails.
    virtual void LoadFromFiles(const QString& fileList);
    /// Mirrors the collection anew, without touching it.
    virtual void Rebuild();

    /// The one page of a one-page editor: a new one on an empty template; null when the
    /// mirrors and the collection disagree.
    TCustomTemplate* FirstTemplate();

protected:
    TCustomTemplate* AppendPage(const Ref<IZorTemplate>& page);

private:
    TPageClass m_pageClass;
    Ref<IZorTemplates> m_templates;
    TObjList<TCustomTemplate> m_items;
};

/// A new, empty named-value collection.
Ref<IVariables> CreateVariables();
/// A new, empty template collection.
Ref<IZorTemplates> CreateTemplates();

} // namespace tessara::templates
