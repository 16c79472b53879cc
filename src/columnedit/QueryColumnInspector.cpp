#include "columnedit/QueryColumnInspector.h"

#include "columnedit/ToolFunctions.h"
#include "columnedit/model/ColumnRecords.h"
#include "platform/core/Text.h"
#include "platform/ui/Widgets.h"

#include <QScopeGuard>

namespace tessara::columnedit {
namespace {

struct TQueryRow {
    const char16_t* caption;
    const char16_t* tab;
    const char16_t* field;
    TEditorButtonStyles style;
};

const TQueryRow QueryRows[] = {
    {u"Тип колонки", u"ColumnType", u"ColumnType", ebsPickList},
    {u"Имя поля", u"FieldName", u"FieldName", ebsEllipsis},
    {u"Алгоритм", u"Category", u"Category", {}},
    {u"Тип значения", u"ValueType", u"ValueType", ebsPickList},
    {u"Размер значения", u"Size", u"ValueSize", {}},
    {u"Группировать", u"Group", u"Group", ebsPickList},
    {u"Скрипт", u"ColScript", u"Script", ebsEllipsis},
    {u"Вычислять", u"Calc", u"Calc", ebsPickList},
};

} // namespace

TQueryColumnInspector::TQueryColumnInspector(TStaticSet& columns, THooks hooks)
    : m_columns(columns), m_hooks(std::move(hooks)), m_inspector(new TDBObjectInspector) {
    m_inspector->setObjectName(u"ioQueriesColsProperty"_s);
    m_inspector->SetDataSet(&columns);
    m_inspector->SetRowHeight(16);
    m_inspector->SetSplitPosition(130);
    Build();
    FitRowNames(*m_inspector, 200);
    m_inspector->OnHint = [this](TProperty& row, QString& hint) {
        if (Open() && row.Tab() == u"ColScript")
            hint = PlainHint(C(u"Script"_s).AsString());
    };
    m_inspector->setEnabled(false);
}

void TQueryColumnInspector::Post() const {
    if (m_columns.IsEditing())
        m_columns.Post();
}

void TQueryColumnInspector::Build() {
    for (const TQueryRow& info : QueryRows)
        m_inspector->Add({.name = QString::fromUtf16(info.caption),
                          .tab = QString::fromUtf16(info.tab),
                          .style = info.style,
                          .fieldName = QString::fromUtf16(info.field),
                          .readOnly = info.style.testAnyFlags(ebsPickList | ebsEllipsis)});
    Row(u"Category"_s).SetReadOnly(true);

    TProperty& type = Row(u"ColumnType"_s);
    type.SetPickList({ColumnTypeItems()[ColType::Field], ColumnTypeItems()[ColType::Computed]});
    type.OnGetValue = [this] {
        const int index = C(u"ColumnType"_s).AsInteger();
        return Open() && index >= 0 && index < ColumnTypeItems().size() ? ColumnTypeItems()[index]
                                                                        : QString();
    };
    type.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index >= 0 && index < items.size())
            m_hooks.setColumnType(static_cast<int>(ColumnTypeItems().indexOf(items[index])));
        return true;
    };

    TProperty& field = Row(u"FieldName"_s);
    field.OnSetValue = [this](const QString& text) {
        // A field's name is picked, never typed.
        if (!Row(u"FieldName"_s).ReadOnly())
            m_hooks.setFieldName(text);
    };
    field.OnEditButtonClick = [this] { m_hooks.pickFieldName(); };

    Row(u"ValueType"_s).SetPickList(ValueTypeItems());
    Row(u"ValueType"_s).OnCloseUpList = [this](const QStringList&, int index) {
        C(u"ValueType"_s).SetValue(index);
        Post();
        return true;
    };

    Row(u"Size"_s).OnSetValue = [this](const QString& text) {
        C(u"ValueSize"_s).SetText(text);
        Post();
    };

    TProperty& group = Row(u"Group"_s);
    group.OnDropDownList = [this](QStringList& items) { items = m_hooks.groupItems(); };
    group.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index < 0 || index >= items.size())
            return true;
        const int chosen = static_cast<int>(GroupItems().indexOf(items[index]));
        if (chosen >= 0 && chosen != C(u"Group"_s).AsInteger()) {
            C(u"Group"_s).SetValue(chosen);
            Post();
        }
        return true;
    };

    TProperty& script = Row(u"ColScript"_s);
    script.OnGetValue = [this] {
        return Open() ? SplitLines(C(u"Script"_s).AsString()).join(u"\\n"_s) : QString();
    };
    script.OnEditButtonClick = [this] { m_hooks.editScript(); };

    Row(u"Calc"_s).OnCloseUpList = [this](const QStringList&, int index) {
        if (C(u"Calc"_s).IsNull() || index != C(u"Calc"_s).AsInteger()) {
            C(u"Calc"_s).SetValue(index);
            Post();
        }
        return true;
    };
}

void TQueryColumnInspector::Scrolled(bool editable) {
    m_inspector->setEnabled(editable);
    if (!Open())
        return;
    m_inspector->BeginUpdate();
    const auto done = qScopeGuard([this] { m_inspector->EndUpdate(); });
    const bool computed = C(u"ColumnType"_s).AsInteger() == ColType::Computed;
    Row(u"Size"_s).SetReadOnly(!computed);
    Row(u"Calc"_s).SetEnabled(computed);
    Row(u"Category"_s).SetEnabled(!computed);
    TProperty& field = Row(u"FieldName"_s);
    field.SetReadOnly(!computed);
    field.SetEditStyle(ebsEllipsis, !computed);
    TProperty& valueType = Row(u"ValueType"_s);
    valueType.SetEditStyle(ebsPickList, computed);
    m_inspector->RefreshProps();
}

void TQueryColumnInspector::PaintBaseMarks(const QSet<const TField*>* differing,
                                           const std::function<bool(const QString& tab)>& shown) {
    for (TProperty* row : m_inspector->Properties()) {
        const TField* field = row->Field();
        const bool differs = differing && field && shown(row->Tab()) && differing->contains(field);
        row->SetBold(differs);
        row->SetNameColor(differs ? QColor(Qt::blue) : QColor());
        row->SetValueColor(differs ? QColor(Qt::blue) : QColor());
    }
}

} // namespace tessara::columnedit
