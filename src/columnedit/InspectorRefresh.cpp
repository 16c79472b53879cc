#include "columnedit/ColumnInspector.h"

#include "columnedit/model/ToolFunctions.h"

namespace tessara::columnedit {

void TColumnInspector::DataScrolled() {
    TColumnList& columns = m_context.columns;
    const TEditorModes& modes = m_context.modes;
    TStaticSet& set = columns.Set();
    if (set.State() == TDataSetState::Insert)
        return;
    m_note.clear();
    const bool editable = set.Active() && !set.IsEmpty() && modes.editing;
    m_inspector->setEnabled(editable);
    if (!editable)
        return;
    const auto enabled = [&](std::initializer_list<TxProperty> properties) {
        return modes.enabled.IsPropEnabled(properties);
    };
    m_inspector->BeginUpdate();
    const auto done = qScopeGuard([this] { m_inspector->EndUpdate(); });
    m_note = f.Note.AsString();
    const int type = f.ColumnType.AsInteger();
    const bool DF = type == ColType::Field && modes.defaultTemplate;
    const bool CF = type == ColType::Computed && !f.IsComplexField.AsBoolean();
    const bool QC = type == ColType::Query;
    const bool FS = type == ColType::Formula || type == ColType::Script;
    const int group = f.Group.IsNull() ? -1 : f.Group.AsInteger();
    const int valueType = f.ValueType.AsInteger();
    const int columnClass = ColumnClass(f);
    const int bit = ClassBit(columnClass);

    for (TProperty* row : m_rows)
        row->SetEnabled((row->Tag() & bit) != 0);
    TProperty& named = Row(31);
    named.SetEnabled(named.Enabled() &&
                     (!f.Codes.AsString().trimmed().isEmpty() || CF || QC || DF));
    named.SetEditStyle(ebsPickList | ebsCheckList, CF || QC || DF);
    Row(33).SetEnabled(named.Enabled());
    Row(34).SetEnabled(named.Enabled());
    Row(42).SetEnabled(Row(42).Enabled() && (valueType == ColumnValueType::Fraction ||
                                             valueType == ColumnValueType::Float));
    Row(47).SetEnabled(Row(47).Enabled() && f.HighDigit.AsInteger() != 0);
    Row(29).SetEditStyle(ebsEllipsis,
                         f.HighDigit.AsInteger() >= 2 &&
                             (group == ColumnGroup::Key || group == ColumnGroup::Generalization ||
                              group == ColumnGroup::OtherLevelTotal));
    const int required = f.Required.AsInteger();
    Row(28).SetEnabled(Row(28).Enabled() && !((required & ColumnRequired::CalcField) &&
                                              (required & ColumnRequired::Hidden)));
    TProperty& style = Row(17);
    if (enabled({prAutoSize})) {
        style.SetEditStyle(ebsCheck, true);
        style.SetName(u"Стиль и авторазмер"_s);
    } else {
        style.SetEditStyle(ebsCheck, false);
        style.SetName(u"Стиль"_s);
    }
    if (f.Caption.AsString().isEmpty() && !set.IsEditing()) {
        set.Edit();
        f.Caption.SetValue(f.Name.Value());
        set.Post();
    }
    if (columnClass == 0 && m_context.formulaShown && m_context.formulaShown()) {
        const int index = columns.ColumnIndex();
        const QString formula = m_context.GetProperty(prFormula, index).ToString();
        const Variant row = m_context.GetProperty(prTableRow, 0);
        const Variant left = m_context.GetProperty(prLeftCol, 0);
        m_note = formula.isEmpty() ? QString()
                                   : u"%1 [строка %2, колонка %3]"_s.arg(formula)
                                         .arg(row.HasValue() ? row.ToInt() : 1)
                                         .arg(left.HasValue() ? left.ToInt() : 1);
    }
    Row(27).SetReadOnly(!(CF || DF || QC || modes.admin));
    Row(51).SetEnabled(CF);
    const int div = f.Div.AsInteger();
    (void)div;
    Row(44).SetEnabled(
        enabled({prDiv}) &&
        (((type == ColType::Field || type == ColType::Computed || QC) &&
          (f.Type.AsInteger() == 0 || f.Type.AsInteger() == 1 || f.Type.AsInteger() == 5) &&
          group >= ColumnGroup::Sum && group <= ColumnGroup::Generalization) ||
         type == ColType::Script));
    Row(14).SetName(QC ? u"Имя запроса"_s : u"Алгоритм"_s);
    Row(14).SetEnabled(Row(14).Enabled() && !CF);
    Row(7).SetReadOnly(!(CF || DF || modes.keepSettings));
    Row(8).SetReadOnly(!(CF || DF || modes.admin));
    Row(9).SetReadOnly(!(CF || DF || modes.admin));
    if (CF || DF) {
        Row(7).SetEditStyle({});
        Row(26).SetEditStyle(ebsPickList);
    } else {
        Row(7).SetEditStyle(f.IsComplexField.AsBoolean() ? TEditorButtonStyles()
                                                         : TEditorButtonStyles(ebsEllipsis));
        if (modes.admin) {
            Row(26).SetEditStyle(ebsPickList);
            Row(7).SetEditStyle(ebsCheck | ebsEllipsis);
        } else {
            Row(26).SetEditStyle({});
        }
    }
    Row(14).SetReadOnly(!DF);
    Row(20).SetEditStyle(ebsCheck,
                         !(required & ColumnRequired::CalcField) && enabled({prAutoHide}));
    for (TProperty* row : m_rows)
        if (row->Enabled())
            row->SetEnabled(modes.enabled.HasTab(row->Tab()));
    const auto addBack = [&](int number, TxProperty property) {
        Row(number).SetEnabled(Row(number).Enabled() || enabled({property}));
    };
    addBack(7, prControlFieldName);
    addBack(59, prControlNote);
    addBack(32, prControlScript);
    addBack(41, prControlReadOnly);
    addBack(35, prOnChangeScript);
    addBack(42, prControlRound);
    addBack(2, prControlColumnType);
    addBack(29, prControlGroup);
    if (modes.checkType == CheckControlTemplate || modes.checkType == CheckKitTemplate)
        addBack(18, prNotTotal);
    addBack(57, prControlGroupColumnType);
    if (enabled({prControlGroup}))
        Row(29).SetEditStyle(ebsPickList);
    const bool maskRow =
        (FS && enabled({prScriptMask})) ||
        (enabled({prMask}) && (type == ColType::Field || type == ColType::Computed || QC) &&
         (valueType == ColumnValueType::Integer || valueType == ColumnValueType::String));
    Row(36).SetEnabled(maskRow);
    Row(36).SetReadOnly(!(FS || CF));
    Row(15).SetEnabled(style.Enabled());
    if (group == ColumnGroup::None || group == ColumnGroup::Key)
        Row(53).SetEnabled(false);
    else
        Row(53).SetEnabled(enabled({prControlGeneralization}));
    const int total = f.CtrlTotal.IsNull() ? -1 : f.CtrlTotal.AsInteger();
    if (group == ColumnGroup::Sum && enabled({prControlGroup})) {
        Row(58).SetEnabled(false);
        Row(25).SetEnabled(true);
        Row(56).SetEnabled(false);
        Row(57).SetEnabled(true);
        Row(54).SetEnabled(false);
        const bool required_ = total == 2 || total == 4;
        for (int number : {59, 35, 41})
            Row(number).SetEnabled(Row(number).Enabled() && required_);
        Row(53).SetEnabled(total == 0 || total == 1);
    } else if (enabled({prControlGroup})) {
        Row(25).SetEnabled(false);
        Row(56).SetEnabled(group == ColumnGroup::Last || group == ColumnGroup::Min ||
                           group == ColumnGroup::Max);
        Row(57).SetEnabled(false);
        Row(54).SetEnabled(true);
        for (int number : {35, 59, 41})
            Row(number).SetEnabled(false);
    }
    Row(19).SetEnabled(Row(20).Enabled());
    addBack(45, prKitPrevName);
    Row(30).SetEnabled(
        Row(29).Enabled() && group == ColumnGroup::Sum &&
        (valueType == ColumnValueType::String || valueType == ColumnValueType::Data));
    Row(6).SetEnabled(modes.derive);
    Row(71).SetEnabled(true);
    addBack(55, prControlRule);
    if (Row(55).Enabled())
        Row(59).SetEnabled(Row(59).Enabled() || f.ControlRule.AsBoolean());
}

} // namespace tessara::columnedit
