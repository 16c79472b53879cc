#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/CoolGrid.h"

/// The tabs "Параметры-ограничения" and "Общие параметры": restriction parameters with a value
/// for each algorithm, and the parameters shared with other templates. Both are kept in the
/// page's variable set.
namespace tessara::columnedit {

class TVariablesTab {
public:
    struct THooks {
        /// The algorithms of the columns and of the query columns, sorted.
        std::function<QStringList()> algorithms;
        /// The parameters of the column-settings template, with their descriptions.
        std::function<Ref<IVariables>()> clmVariables;
        std::function<void()> modified;
    };

    TVariablesTab(TEditorContext& context, THooks hooks);

    /// The pages that the tabs' widgets fill when they are first shown or asked for.
    QWidget* Frame() const { return m_page; }
    QWidget* SharedFrame() const { return m_sharedPage; }
    /// Builds the widgets of both tabs once; the rows, their checks and their saving work without
    /// them.
    void BuildPage();
    QWidget* Page() {
        BuildPage();
        return m_page;
    }
    TStaticSet& Set() { return ssVariables; }
    TStaticSet& SharedSet() { return ssSharedParams; }
    TCoolGrid& Grid() {
        BuildPage();
        return *cgVariables;
    }

    /// Fills both tabs from `variables`; null closes them.
    void Load(const Ref<IVariables>& variables, const Ref<IVariables>& baseVariables);
    /// Writes both tabs into `variables`, which they replace.
    void Save(const Ref<IVariables>& variables);

    /// The field of an algorithm's values; null when there is none.
    TField* FindAlgorithmField(const QString& algorithm) const;

    /// The base template's value of the current parameter for `fieldName` ("Value" or an
    /// algorithm's field); empty when the base has none.
    QString GetBaseParamValue(const QString& fieldName) const;
    /// Whether the current row is a base parameter whose value in `fieldName` differs.
    bool DiffersFromBase(const QString& fieldName) const;
    /// Whether the current row is a base parameter with any value that differs.
    bool RowDiffersFromBase() const;
    /// "Загрузить значение параметра из базового шаблона": the base values of the current row.
    void SetParamToInherited();
    QAction* InheritAction() {
        BuildPage();
        return gtbSetParamToInherited;
    }
    /// Without editing, the parameters grid is disabled and the shared parameters take no change.
    void SetEditable(bool editable);

private:
    void BuildFields();
    void BuildGrid();
    void AddValueColumn(TGridColumn& column, const QString& field);
    void Scrolled();
    QStringList ValueFields() const;
    TField& Param() const { return ssVariables.FieldByName(u"Param"_s); }
    bool IsBaseParam() const;

    TEditorContext& m_context;
    THooks m_hooks;
    TStaticSet ssVariables;
    TStaticSet ssSharedParams;
    TCoolGrid* cgVariables = nullptr;
    TCoolGrid* cgSharedParams = nullptr;
    QWidget* m_page;
    QWidget* m_sharedPage;
    QAction* gtbSetParamToInherited = nullptr;
    QStringList m_algorithms;
    Ref<IVariables> m_baseVariables;
    bool m_loading = false;
    bool m_editable = true;
};

} // namespace tessara::columnedit
