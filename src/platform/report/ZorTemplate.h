#pragma once

#include "platform/report/TableInfo.h"
#include "platform/report/TableList.h"
#include "platform/report/TempParams.h"
#include "platform/report/ZorCollections.h"
#include "platform/report/ZorSheet.h"

namespace tessara::report {

class TZorTemplates;

struct TPageIds {
    QString id;
    QString ident;
    QString parentId;
};

class TZorTemplate final : public Automates<TZorCollections, IZorTemplate> {
public:
    TZorTemplate();

    TPageIds& Ids() { return m_ids; }
    void SetOwner(TZorTemplates* owner) { m_owner = owner; }
    /// Makes `base` the base template, or none, and leaves the content alone.
    void LinkTo(const Ref<IZorTemplate>& base);
    /// Replaces the content with that of `base` as an heir sees it. Id and Ident stay.
    void DeriveFrom(const Ref<IZorTemplate>& base);

    Ref<IZorTemplates> Collection() const override;
    int Order() const override;
    void SetOrder(int value) override;

    Ref<ITableInfoX> TableInfo() const override { return m_table; }
    Ref<ITableListX> Queries() const override { return m_queries; }
    Ref<IZorSheet> Sheet() const override { return m_sheet; }
    Ref<ITempParamsX> TempParams() const override { return m_params; }

    QString Id() const override { return m_ids.id; }
    QString Ident() const override { return m_ids.ident; }
    void SetIdent(const QString& value) override { m_ids.ident = value; }
    Ref<IZorTemplate> BaseTemplate() const override { return m_base; }
    QString ParentId() const override { return m_ids.parentId; }
    void SetParentId(const QString& value) override;

    int ContentKind() const override { return m_contentKind; }
    QByteArray Content() const override { return m_content; }
    void SetContent(int kind, const QByteArray& bytes) override;

    void Reset() override;
    void Assign(const Ref<IZorTemplate>& source) override;

private:
    void CopyContent(const TZorTemplate& source);

    TZorTemplates* m_owner = nullptr;
    TPageIds m_ids;
    Ref<IZorTemplate> m_base;
    Ref<TTableInfo> m_table = MakeRef<TTableInfo>();
    Ref<TTableList> m_queries = MakeRef<TTableList>();
    Ref<TZorSheet> m_sheet = MakeRef<TZorSheet>();
    Ref<TTempParams> m_params = MakeRef<TTempParams>();
    int m_contentKind = PageContent::None;
    QByteArray m_content;
};

} // namespace tessara::report
