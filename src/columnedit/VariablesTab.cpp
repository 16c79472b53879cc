#include "columnedit/VariablesTab.h"

#include "columnedit/BaseComparison.h"
#include "columnedit/model/MultiSearch.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/DBNavigator.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QScopeGuard>
#include <QToolBar>

namespace tessara::columnedit {
namespace {

/// "@" stands for "Не учитывать параметр".
const QString Ignored = u"@"_s;
const QString AlgorithmPrefix = u"Алгоритм_"_s;

QString ShownValue(const QString& value) {
    return value == Ignored ? u"Не учитывать параметр"_s : SplitLines(value).join(u"\\n"_s);
}

Ref<IVariables> NewVariables() {
    return CreateObject<IVariables>(
        CLSID_Variables,
        u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
}

} // namespace

TVariablesTab::TVariablesTab(TEditorContext& context, THooks hooks)
    : m_context(context), m_hooks(std::move(hooks)), m_page(new QWidget),
      m_sharedPage(new QWidget) {
    m_page->setObjectName(u"tsVariables"_s);
    m_sharedPage->setObjectName(u"tsSharedParams"_s);
    ssVariables.setObjectName(u"ssVariables"_s);
    ssSharedParams.setObjectName(u"ssSharedParams"_s);
    BuildFields();
    ssSharedParams.AddField<TStringField>(u"Param"_s, 255).SetDisplayLabel(u"Параметр"_s);
    ssSharedParams.AddField<TStringField>(u"FieldName"_s, 255).SetDisplayLabel(u"Имя поля"_s);
    ssSharedParams.AddField<TBooleanField>(u"Required"_s).SetDisplayLabel(u"Обязательный"_s);

    ssVariables.BeforePost = [this] {
        if (!Param().AsString().isEmpty() && !IsUniqueValue({&Param()}))
            throw Exception(u"Имя параметра должно быть уникальным"_s);
    };
    ssVariables.OnDataChanged = [this] {
        if (!m_loading && m_hooks.modified)
            m_hooks.modified();
        Scrolled();
    };
    ssVariables.OnDataScrolled = [this] { Scrolled(); };
    ssSharedParams.OnDataChanged = [this] {
        if (!m_loading && m_hooks.modified)
            m_hooks.modified();
    };
}

void TVariablesTab::BuildPage() {
    if (cgVariables)
        return;
    cgVariables = Make<TCoolGrid>(u"cgVariables");
    cgSharedParams = Make<TCoolGrid>(u"cgSharedParams");
    BuildGrid();
    // A base parameter keeps its row; its values may change.
    cgVariables->OnModifyQuery = [this](TModifyKind kind, bool& allow) {
        allow = allow && !(kind == mkDelete && IsBaseParam());
    };

    auto* navigator = Make<TDBNavigator>(u"nvVariables", cgVariables);
    navigator->SetVisibleButtons(TNavigateButtons(nbInsert | nbDelete | nbPost | nbCancel));
    const auto [bar, inherit] = MakeInheritBar(
        cgVariables, u"tbVariables", u"gtbSetParamToInherited",
        u"Загрузить значение параметра из базового шаблона", [this] { SetParamToInherited(); });
    gtbSetParamToInherited = inherit;
    Column{Row{navigator, bar, Stretch{}}, LayoutItem(cgVariables).Grow()}.Tight().AttachTo(m_page);
    auto* shared = Make<TDBNavigator>(u"nvSharedParams", cgSharedParams);
    shared->SetVisibleButtons(TNavigateButtons(nbInsert | nbDelete | nbPost | nbCancel));
    Column{shared, LayoutItem(cgSharedParams).Grow()}.Tight().AttachTo(m_sharedPage);
    SetEditable(m_editable);
    Scrolled();
}

void TVariablesTab::BuildFields() {
    ssVariables.DestroyFields();
    ssVariables.AddField<TStringField>(u"Param"_s, 255).SetDisplayLabel(u"Параметр"_s);
    ssVariables.AddField<TBooleanField>(u"BaseParam"_s);
    ssVariables.AddField<TMemoField>(u"Value"_s).SetDisplayLabel(u"Ограничение"_s);
    for (int index = 0; index < m_algorithms.size(); ++index)
        ssVariables.AddField<TStringField>(u"Alg%1"_s.arg(index), 512)
            .SetDisplayLabel(AlgorithmPrefix + m_algorithms[index]);
}

void TVariablesTab::BuildGrid() {
    cgVariables->SetDataSet(nullptr);
    while (cgVariables->Columns().Count() > 0)
        cgVariables->Columns().Delete(cgVariables->Columns()[0]);
    cgVariables->SetDataSet(&ssVariables);
    TGridColumn& param = cgVariables->Columns().Add(
        {.fieldName = u"Param"_s, .width = 180, .style = ebsPickList, .sortable = true});
    param.OnDropDownList = [this](QStringList& items) {
        m_context.BeforeReadClm();
        items.clear();
        const Ref<IVariables> clm = m_hooks.clmVariables ? m_hooks.clmVariables() : nullptr;
        if (IsBaseParam() || !clm)
            return;
        for (int index = 0; index < clm->Count(); ++index)
            if (ssVariables.LocateIndex(u"Param"_s, clm->NameAt(index), loCaseInsensitive) < 0)
                items << clm->NameAt(index);
    };
    param.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index < 0 || index >= items.size())
            return true;
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        Param().SetValue(items[index]);
        ssVariables.Post();
        m_context.BeforeReadClm();
        return true;
    };
    param.OnSetText = [this](const QString& text) {
        if (IsBaseParam())
            throw Exception(u"Нельзя изменять имя базового параметра"_s);
        if (text.trimmed().isEmpty() || text.startsWith(u'@'))
            throw Exception(u"Недопустимое имя параметра"_s);
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        Param().SetValue(text);
    };
    // With derivation a parameter of this page alone is green; one that differs from the base
    // is blue.
    param.OnDrawCell = [this](TDrawInfo& info) {
        if (m_context.modes.derive && m_baseVariables && !IsBaseParam()) {
            info.font.setBold(true);
            info.textColor = Qt::darkGreen;
        } else if (RowDiffersFromBase()) {
            info.font.setBold(true);
            info.textColor = Qt::blue;
        }
    };
    TGridColumn& note =
        cgVariables->Columns().Add({.caption = u"Описание"_s, .width = 200, .readOnly = true});
    note.OnGetText = [this] {
        const Ref<IVariables> clm = m_hooks.clmVariables ? m_hooks.clmVariables() : nullptr;
        const QString name = Param().AsString();
        if (!clm)
            return QString();
        if (clm->Exists(name))
            return clm->Value(name).ToString();
        const QString last = name.section(u'.', -1);
        return name.contains(u'.') && clm->Exists(last) ? clm->Value(last).ToString() : QString();
    };
    AddValueColumn(cgVariables->Columns().Add({.fieldName = u"Value"_s, .width = 160}), u"Value"_s);
    TGridColumn& all = cgVariables->Columns().Add(
        {.name = u"cgVariablesAll"_s, .caption = u"Алгоритмы"_s, .width = 160, .readOnly = true});
    all.OnGetText = [this] {
        QString text;
        for (int index = 0; index < m_algorithms.size(); ++index) {
            const QString value = ssVariables.FieldByName(u"Alg%1"_s.arg(index)).AsString();
            if (!value.isEmpty())
                text += u"%1=%2;"_s.arg(m_algorithms[index], value == Ignored ? u"Null"_s : value);
        }
        return text;
    };
    for (int index = 0; index < m_algorithms.size(); ++index) {
        TGridColumn& column = cgVariables->Columns().Add(
            {.fieldName = u"Alg%1"_s.arg(index), .caption = m_algorithms[index], .width = 120});
        column.ChangeTitle().marked = true;
        AddValueColumn(column, u"Alg%1"_s.arg(index));
    }

    cgSharedParams->SetDataSet(&ssSharedParams);
    if (cgSharedParams->Columns().Count() == 0) {
        cgSharedParams->Columns().Add({.fieldName = u"Param"_s, .width = 200, .sortable = true});
        cgSharedParams->Columns().Add({.fieldName = u"FieldName"_s, .width = 200});
        cgSharedParams->Columns().Add({.fieldName = u"Required"_s, .width = 100});
    }
}

void TVariablesTab::AddValueColumn(TGridColumn& column, const QString& fieldName) {
    column.SetEditStyle(TEditorButtonStyles(ebsCheck | ebsEllipsis));
    column.OnGetText = [this, fieldName] {
        return ShownValue(ssVariables.FieldByName(fieldName).AsString());
    };
    column.OnGetCheckState = [this, fieldName] {
        return ssVariables.FieldByName(fieldName).AsString() == Ignored ? mcsChecked : mcsUnchecked;
    };
    column.OnSetCheckState = [this, fieldName](TMultiCheckState state) {
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        ssVariables.FieldByName(fieldName).SetValue(state == mcsChecked ? Ignored : QString());
        ssVariables.Post();
    };
    column.OnSetText = [this, fieldName](const QString& text) {
        if (Param().AsString().trimmed().isEmpty())
            throw Exception(u"Нет имени параметра"_s);
        if (!ssVariables.IsEditing())
            ssVariables.Edit();
        ssVariables.FieldByName(fieldName).SetValue(text);
    };
    column.OnDrawCell = [this, fieldName](TDrawInfo& info) {
        if (ssVariables.FieldByName(fieldName).AsString() == Ignored)
            info.color = QApplication::palette().button().color();
        if (DiffersFromBase(fieldName)) {
            info.font.setBold(true);
            info.textColor = Qt::blue;
        }
    };
    column.OnGetHint = [this, fieldName] {
        const QString value = ssVariables.FieldByName(fieldName).AsString();
        return value.contains(u'\n') ? value : value.split(u',').join(u"\r\n"_s);
    };
    column.OnEditButtonClick = [this, fieldName] {
        TField& field = ssVariables.FieldByName(fieldName);
        if (field.AsString() != Ignored) {
            const std::optional<QString> text =
                EnterText(u"Значение параметра \"%1\""_s.arg(Param().AsString()), field.AsString());
            if (text) {
                if (!ssVariables.IsEditing())
                    ssVariables.Edit();
                field.SetValue(ToCrLf(*text));
            }
        }
        ssVariables.CheckBrowseMode();
    };
}

bool TVariablesTab::IsBaseParam() const {
    return ssVariables.Active() && !ssVariables.IsEmpty() &&
           ssVariables.FieldByName(u"BaseParam"_s).AsBoolean();
}

TField* TVariablesTab::FindAlgorithmField(const QString& algorithm) const {
    for (int index = 0; index < m_algorithms.size(); ++index)
        if (SameText(m_algorithms[index], algorithm))
            return ssVariables.FindField(u"Alg%1"_s.arg(index));
    return nullptr;
}

QStringList TVariablesTab::ValueFields() const {
    QStringList fields{u"Value"_s};
    for (int index = 0; index < m_algorithms.size(); ++index)
        fields << u"Alg%1"_s.arg(index);
    return fields;
}

QString TVariablesTab::GetBaseParamValue(const QString& fieldName) const {
    if (!m_baseVariables || !ssVariables.Active() || ssVariables.IsEmpty())
        return {};
    const QString name = Param().AsString();
    if (fieldName == u"Value")
        return m_baseVariables->Value(name).ToString();
    const TField* field = ssVariables.FindField(fieldName);
    if (!field)
        return {};
    const QString algorithm = field->DisplayLabel().mid(AlgorithmPrefix.size());
    const Variant set = m_baseVariables->Exists(u'@' + algorithm)
                            ? m_baseVariables->Value(u'@' + algorithm)
                            : Variant();
    const Ref<IVariables> values =
        set.IsNull() || set.IsEmpty() ? nullptr : As<IVariables>(set.ToObject());
    return values && values->Exists(name) ? values->Value(name).ToString() : QString();
}

bool TVariablesTab::DiffersFromBase(const QString& fieldName) const {
    return IsBaseParam() &&
           ssVariables.FieldByName(fieldName).AsString() != GetBaseParamValue(fieldName);
}

bool TVariablesTab::RowDiffersFromBase() const {
    if (!IsBaseParam())
        return false;
    const QStringList fields = ValueFields();
    return std::any_of(fields.begin(), fields.end(),
                       [this](const QString& field) { return DiffersFromBase(field); });
}

void TVariablesTab::SetParamToInherited() {
    if (!IsBaseParam())
        return;
    if (!ssVariables.IsEditing())
        ssVariables.Edit();
    for (const QString& field : ValueFields())
        ssVariables.FieldByName(field).SetValue(GetBaseParamValue(field));
    ssVariables.Post();
    Scrolled();
}

void TVariablesTab::Scrolled() {
    if (!cgVariables)
        return;
    // "@" and values of several lines are not typed over in place; the check box and the button
    // still change them.
    for (const QString& fieldName : ValueFields()) {
        TGridColumn* column = cgVariables->Columns().ColumnByFieldName(fieldName);
        const QString value =
            ssVariables.Active() ? ssVariables.FieldByName(fieldName).AsString() : QString();
        if (column)
            column->SetReadOnly(value == Ignored || value.contains(u'\n'));
    }
    if (m_loading || !gtbSetParamToInherited)
        return;
    const bool differs = ssVariables.Active() && !ssVariables.IsEditing() && RowDiffersFromBase();
    gtbSetParamToInherited->setVisible(differs);
    gtbSetParamToInherited->setEnabled(differs && m_context.modes.editing);
}

void TVariablesTab::SetEditable(bool editable) {
    m_editable = editable;
    if (!cgVariables)
        return;
    cgVariables->setEnabled(editable);
    cgSharedParams->SetReadOnly(!editable);
}

void TVariablesTab::Load(const Ref<IVariables>& variables, const Ref<IVariables>& baseVariables) {
    m_baseVariables = baseVariables;
    if (gtbSetParamToInherited)
        gtbSetParamToInherited->setVisible(false);
    // The button follows the loaded rows once their notifications are through.
    const auto scrolled = qScopeGuard([this] { Scrolled(); });
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    ssVariables.Close();
    ssSharedParams.Close();
    m_algorithms = m_hooks.algorithms ? m_hooks.algorithms() : QStringList();
    BuildFields();
    if (cgVariables)
        BuildGrid();
    if (!variables)
        return;
    ssVariables.Open();
    ssSharedParams.Open();
    TUpdateScope update(ssVariables);
    const auto row = [&](const QString& name) {
        if (ssVariables.Locate(u"Param"_s, name, loCaseInsensitive))
            ssVariables.Edit();
        else
            ssVariables.Append();
        Param().SetValue(name);
    };
    const auto markBase = [&] {
        ssVariables.FieldByName(u"BaseParam"_s)
            .SetValue(baseVariables && baseVariables->Exists(Param().AsString()));
    };
    for (int index = 0; index < variables->Count(); ++index) {
        const QString name = variables->NameAt(index);
        if (name.isEmpty())
            continue;
        const Variant value = variables->ValueAt(index);
        if (SameText(name, u"@SharedParams"_s)) {
            const Ref<IVariables> shared = As<IVariables>(value.ToObject());
            for (int item = 0; shared && item < shared->Count(); ++item) {
                QString param = shared->NameAt(item);
                const bool required = param.startsWith(u'!');
                ssSharedParams.Append();
                ssSharedParams.FieldByName(u"Required"_s).SetValue(required);
                ssSharedParams.FieldByName(u"Param"_s).SetValue(required ? param.mid(1) : param);
                ssSharedParams.FieldByName(u"FieldName"_s)
                    .SetValue(shared->ValueAt(item).ToString());
                ssSharedParams.Post();
            }
        } else if (name.startsWith(u'@')) {
            TField* field = FindAlgorithmField(name.mid(1));
            const Ref<IVariables> values =
                value.IsNull() || value.IsEmpty() ? nullptr : Require<IVariables>(value.ToObject());
            for (int item = 0; field && values && item < values->Count(); ++item) {
                if (values->NameAt(item).isEmpty())
                    continue;
                row(values->NameAt(item));
                field->SetValue(values->ValueAt(item).ToString());
                markBase();
                ssVariables.Post();
            }
        } else {
            row(name);
            ssVariables.FieldByName(u"Value"_s).SetValue(value.ToString());
            markBase();
            ssVariables.Post();
        }
    }
    ssVariables.First();
    ssSharedParams.First();
}

void TVariablesTab::Save(const Ref<IVariables>& variables) {
    if (!ssVariables.Active() || !variables)
        return;
    ssVariables.CheckBrowseMode();
    ssSharedParams.CheckBrowseMode();
    variables->Clear();
    std::vector<Ref<IVariables>> perAlgorithm;
    for (int index = 0; index < m_algorithms.size(); ++index)
        perAlgorithm.push_back(NewVariables());
    const TBookmark current = ssVariables.Bookmark();
    {
        TUpdateScope update(ssVariables);
        for (ssVariables.First(); !ssVariables.Eof(); ssVariables.Next()) {
            const QString name = Param().AsString();
            if (name.isEmpty())
                continue;
            variables->SetValue(name, ssVariables.FieldByName(u"Value"_s).AsString());
            for (int index = 0; index < m_algorithms.size(); ++index) {
                const QString value = ssVariables.FieldByName(u"Alg%1"_s.arg(index)).AsString();
                perAlgorithm[index]->SetValue(name, value.isEmpty() ? Variant::Null() : value);
            }
        }
        ssVariables.TryGotoBookmark(current);
    }
    for (int index = 0; index < m_algorithms.size(); ++index)
        variables->SetValue(u'@' + m_algorithms[index],
                            perAlgorithm[index]->Count() == 0
                                ? Variant::Null()
                                : Variant(Ref<IUnknown>(perAlgorithm[index])));
    if (!ssSharedParams.IsEmpty()) {
        const Ref<IVariables> shared = NewVariables();
        ssSharedParams.ForEachRecord([&] {
            const QString param = ssSharedParams.FieldByName(u"Param"_s).AsString();
            const bool required = ssSharedParams.FieldByName(u"Required"_s).AsBoolean();
            shared->SetValue(required ? u'!' + param : param,
                             ssSharedParams.FieldByName(u"FieldName"_s).AsString());
        });
        variables->SetValue(u"@SharedParams"_s, Variant(Ref<IUnknown>(shared)));
    }
}

} // namespace tessara::columnedit
