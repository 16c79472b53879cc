#include "columnedit/ColumnInspector.h"

#include "columnedit/InspectorRows.h"
#include "columnedit/ToolFunctions.h"
#include "platform/ui/Widgets.h"

namespace tessara::columnedit {

TColumnInspector::TColumnInspector(TEditorContext& context, QWidget* parent)
    : m_context(context), f(context.columns.Fields()), m_inspector(new TDBObjectInspector(parent)) {
    m_inspector->setObjectName(u"ioProperty"_s);
    m_inspector->SetDataSet(&context.columns.Set());
    m_inspector->SetRowHeight(16);
    m_inspector->SetSplitPosition(231);
    Build();
    FitRowNames(*m_inspector, 300);
    m_inspector->OnSetProperty = [this](TProperty&) {
        if (!m_context.loading)
            m_context.Changed();
    };
    m_inspector->OnHint = [this](TProperty& row, QString& hint) {
        static const QStringList scripts = {u"Script"_s,         u"ResultScript"_s,
                                            u"OnChangeScript"_s, u"TotalName"_s,
                                            u"DropDownScript"_s, u"EventScript"_s};
        if (Open() && scripts.contains(row.FieldName()))
            hint = PlainHint(f.DataSet().FieldByName(row.FieldName()).AsString());
    };
}

bool TColumnInspector::Open() const {
    return f.DataSet().Active() && !f.DataSet().IsEmpty();
}

void TColumnInspector::Post() const {
    if (f.DataSet().IsEditing())
        f.DataSet().Post();
}

void TColumnInspector::Build() {
    for (const TInspectorRow& info : InspectorRows) {
        TProperty& row = m_inspector->Add(
            {.name = QString::fromUtf16(info.caption),
             .tab = QString::fromUtf16(info.tab),
             .style = info.style,
             .fieldName = QString::fromUtf16(info.field),
             .readOnly =
                 info.readOnly || info.style.testAnyFlags(ebsCheck | ebsPickList | ebsEllipsis),
             .collapsed = info.collapsed,
             .tag = info.classes});
        m_rows.push_back(&row);
    }
    Row(19).SetPickList({});
    m_values = std::make_unique<TInspectorValueRows>(m_context, *m_inspector, m_rows);
    m_values->Bind();
    m_buttons = std::make_unique<TInspectorButtonRows>(m_context, *m_inspector, m_rows);
    m_buttons->Bind();
    DisableAll();
}

void TColumnInspector::DisableAll() {
    for (TProperty* row : m_rows)
        row->SetEnabled(false);
}

void TColumnInspector::EnableByList() {
    for (TProperty* row : m_rows)
        row->SetEnabled(m_context.modes.enabled.HasTab(row->Tab()));
}

TInspectorRowAccess::TInspectorRowAccess(TEditorContext& context, TDBObjectInspector& inspector,
                                         const std::vector<TProperty*>& rows)
    : m_context(context), f(context.columns.Fields()), m_inspector(&inspector), m_rows(rows) {}

bool TInspectorRowAccess::Open() const {
    return f.DataSet().Active() && !f.DataSet().IsEmpty();
}

void TInspectorRowAccess::Post() const {
    if (f.DataSet().IsEditing())
        f.DataSet().Post();
}

} // namespace tessara::columnedit
