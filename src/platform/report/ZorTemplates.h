#pragma once

#include "platform/report/ZorTemplate.h"

namespace tessara::report {

class TZorTemplates final : public Automates<TZorCollections, IZorTemplates> {
public:
    ~TZorTemplates() override;

    const Guid& Identity() const { return m_identity; }
    void SetIdentity(const Guid& value) { m_identity = value; }
    const std::vector<Ref<TZorTemplate>>& Pages() const { return m_pages; }
    TZorTemplate& NewPage(int index);
    int PositionOf(const TZorTemplate& page) const;
    void Move(int from, int to);
    /// Takes `parent` as the parent of pages that already derive from it.
    void LinkTo(const Ref<IZorTemplates>& parent);
    /// Of a joined parent: every file that it was made of, the parents' parents included.
    QStringList& Ancestry() { return m_ancestry; }

    int Count() const override { return static_cast<int>(m_pages.size()); }
    Ref<IZorTemplate> Item(int index) const override { return ItemAt(m_pages, index); }
    std::vector<Ref<IZorTemplate>> Items() const override;
    Ref<IZorTemplate> Add() override { return &NewPage(Count()); }
    Ref<IZorTemplate> Insert(int index) override { return &NewPage(index); }
    void Delete(int index) override;
    void Exchange(int first, int second) override;
    void Clear() override { Swap(*MakeRef<TZorTemplates>()); }
    int IndexOf(const QString& ident) const override;
    int IndexOfId(const QString& id) const override;
    QString UnusedPageIdent() const override;

    QString Ident() const override { return m_ident; }
    void SetIdent(const QString& value) override { m_ident = value; }
    int Reading() const override { return m_reading; }
    void SetReading(int value) override { m_reading = value; }

    void LoadFromFile(const QString& path) override;
    void SaveToFile(const QString& path, const SaveOptions& options) const override;
    void LoadFromXML(XmlElement element) override;
    void SaveToXML(XmlElement element) const override;
    QString Text() const override;
    void SetText(const QString& text) override;

    void DeriveFromFiles(const QString& fileList) override;
    Ref<IZorTemplates> Parent() const override { return m_parent; }
    void SetParent(const Ref<IZorTemplates>& value) override;
    QString SourceText() const override { return m_sourceText; }
    void SetSourceText(const QString& value) override { m_sourceText = value; }

private:
    /// Exchanges all content; the reading hint is the caller's and stays.
    void Swap(TZorTemplates& other);
    void OwnPages(TZorTemplates* owner);
    QStringList ParentFiles() const;

    std::vector<Ref<TZorTemplate>> m_pages;
    Guid m_identity = Guid::New();
    QString m_ident;
    Ref<IZorTemplates> m_parent;
    QString m_sourceText;
    QStringList m_ancestry;
    int m_reading = -1;
};

} // namespace tessara::report
