#pragma once

#include "templates/model/TemplateList.h"

namespace tessara::templates {

/// A page whose table has a stub: a fixed matrix of rows that the page editor shows and edits.
class TStaticTemplate : public TCustomTemplate {
public:
    using TCustomTemplate::TCustomTemplate;

    void Load() override;
    void Store() override;
    /// Keeps the stub matrix through the page object's reset.
    void Reset() override;

    /// Stratum 0 of the page's sheet, added as "StubStratum" when the sheet has none.
    Ref<IZorStratum> GetStubStratum() const;
    /// Also the page's setting at once.
    void SetShowTree(int value);
    /// The data-set names as comma text, written into the page's named property at once.
    void SetDSPageNames(const QString& value);
    /// Also the page's setting "RowLevel" at once, 0 included.
    void SetRowLevel(int level);

    int LW = 0;
    bool LWW = false;
    QString _DSPageNames;
    bool PageSkipped = false;
    /// -1 tree, 0 standard, 1 standard without the grouping panel, 2 collapsed tree.
    int ShowTree = 0;
    bool CanEditRows = false;
    bool CanInsertRows = true;
    bool CanRemoveRows = true;
    int RowLevel = 0;
    bool ReadOnly = false;
    int PageID = -1;
    bool PageHidden = false;
    Variant Rules;
    Variant RulesR;
    Variant RulesL;
    Variant RulesCLS;
    QString _TableName;
    QString _PrimaryKey;
    QString _Joins;
    int _DocumentCLS = 0;
    int _DocType = 0;
    QString _ReadDataPage;
    /// 0 standard inheritance, 1 the parent template's order of inherited columns.
    int InheritanceMode = 0;

private:
    bool LoadRowRight(const QString& name) const;
};

/// A template of static pages, with the report buttons, the form codes and the rules of the
/// whole template.
class TStaticList : public TCustomTemplateList {
public:
    using TCustomTemplateList::TCustomTemplateList;

    void StoreAll() override;
    void Rebuild() override;

    /// One entry for each report button; a new, empty collection when there is none.
    const Ref<IVariables>& GetButtons();

    int FormCLS = 0;
    int FormPeriod = 0;
    Variant Rules;

private:
    Ref<IVariables> m_buttons;
};

} // namespace tessara::templates
