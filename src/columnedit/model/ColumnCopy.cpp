#include "columnedit/model/ColumnCopy.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"

namespace tessara::columnedit {
namespace {

const QString AuxiliaryObjectError =
    u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s;

bool NamedFlag(const Ref<IVariables>& named, const QString& name) {
    return named->Value(name).ToBool();
}

int NamedInt(const Ref<IVariables>& named, const QString& name) {
    bool ok = false;
    const int value = named->Value(name).ToString().toInt(&ok);
    return ok ? value : 0;
}

/// The field kind of a column that stands for a field: "Поле", "Вычислимое поле" or "Колонка
/// запроса".
int FieldKindOf(int calcKind) {
    if (calcKind == ColumnCalc::Query)
        return ColType::Query;
    return calcKind == ColumnCalc::Field ? ColType::Field : ColType::Computed;
}

void Edit(TDataSet& set) {
    if (!set.IsEditing())
        set.Edit();
}

} // namespace

Ref<IColumnInfoX> CopyAsOnlyColumn(ITableInfoX& holder, const Ref<IColumnInfoX>& column) {
    holder.DeleteAll();
    const Ref<IColumnInfoX> copy = holder.Add();
    copy->Assign(column);
    return copy;
}

QString ProjectValue(const QString& lines, const QString& project) {
    for (const QString& line : SplitLines(lines))
        if (SameText(GetNamePart(line).trimmed(), project))
            return GetValuePart(line);
    return {};
}

Ref<IVariables> NewParameterList() {
    return CreateObject<IVariables>(CLSID_Variables, AuxiliaryObjectError);
}

QString NamedText(const Ref<IZorProperties>& object, const QString& name) {
    return object->Properties()->Value(name).ToString();
}

void TColumnCopy::ReadColumn(const Ref<IColumnInfoX>& c, const TColumnRecords& r,
                             bool perProject) const {
    Edit(r.DataSet());
    const Ref<IVariables> named = c->Properties();
    r.Ref.SetValue(c->Reference());
    r.Visibility.SetValue(c->Visibility());
    const int calcKind = c->CalcKind();
    const int fieldKind = FieldKindOf(calcKind);
    const bool computed = calcKind != ColumnCalc::Field;
    if (Enabled({prSize}))
        r.ValueSize.SetValue(c->ValueSize());
    if (Enabled({prFieldName, prControlFieldName}))
        r.FieldName.SetValue(c->FieldName());
    r.Note.SetValue(c->Note());
    r.Type.SetValue(FieldType::Standard);
    r.Caption.SetValue(c->Caption());
    if (Enabled({prColScript, prControlScript}))
        r.Script.SetValue(c->Script());
    if (Enabled({prColResultScript}))
        r.ResultScript.SetValue(c->ResultScript());
    if (Enabled({prOnChangeScript})) {
        QString change = c->ChangeScript();
        if (change.isEmpty() && Enabled({prControlGroup, prKitPrevName}))
            change = c->ResultScript();
        r.OnChangeScript.SetValue(change);
    }
    if (c->Kind() == ColumnKind::Script && Enabled({prGroup, prChartGroup, prFunction}) &&
        (c->Required() & ColumnRequired::NotInTotals))
        c->SetGroup(ColumnGroup::None);
    r.Div.SetValue(c->Divider());
    ReadCodesAndTitle(c, r);
    if (Enabled({prStyle})) {
        r.Style.SetValue(c->Style());
        QString format = c->TextFormat();
        if (format.isEmpty() && styles)
            format = styles->NumberFormat(c->Style());
        r.TextFormat.SetValue(format.isEmpty() ? u"General"_s : format);
    }
    if (Enabled({prStyle, prColWidth})) {
        r.AutoSize.SetValue(c->AutoSize() & 3);
        r.ColWidth.SetValue(c->Width());
    }
    if (Enabled({prTitleColor}))
        r.TitleColor.SetValue(NamedInt(named, u"_TitleColor"_s));
    if (!perProject && Enabled({prControlInterfaceFieldName}))
        r.InterfaceFieldName.SetValue(c->InterfaceFieldName());
    if (Enabled({prDBFieldName}))
        r.InterfaceFieldName.SetValue(perProject ? ProjectValue(c->InterfaceFieldName(), project)
                                                 : c->InterfaceFieldName());
    if (Enabled({prDBTableName})) {
        const QString table = NamedText(c, u"_TableName"_s);
        r.InterfaceTableName.SetValue(perProject ? ProjectValue(table, project) : table);
    }
    if (Enabled({prControlColumnType, prChartColumnType}))
        r.ColumnType.SetValue(fieldKind);
    if (Enabled({prType})) {
        r.EnumColumnType.SetValue(c->EnumColumnType());
        const int kind = c->Kind();
        if (kind == ColumnKind::Formula) {
            r.ColumnType.SetValue(ColType::Formula);
            r.Type.SetValue(FieldType::Standard);
        } else if (kind == ColumnKind::Counter || kind == ColumnKind::Script) {
            r.ColumnType.SetValue(kind == ColumnKind::Counter ? ColType::Counter : ColType::Script);
            r.Type.SetValue(FieldType::Standard);
        } else if (kind >= ColumnKind::Result && kind <= ColumnKind::CrossResult) {
            r.ColumnType.SetValue(fieldKind);
            r.Type.SetValue(kind - 1);
        }
        const int type = r.ColumnType.AsInteger();
        if (type == ColType::Computed || type == ColType::Query)
            r.EnumColumnType.SetValue(-1);
    }
    if (!Enabled({prAutoHide}))
        c->SetRequired(c->Required() & ~ColumnRequired::Automatic);
    if (Enabled({prKitCaptionRequired}))
        c->SetRequired((c->Required() | ColumnRequired::AlwaysOutput) & ~ColumnRequired::CalcField);
    r.Required.SetValue(c->Required());
    if (Enabled({prColLevel}))
        r.KitColLevel.SetValue(c->Level());
    if (Enabled({prSort}))
        r.Sort.SetValue(c->Sort());
    if (Enabled({prGroup, prChartGroup, prFunction, prControlGroup})) {
        r.Group.SetValue(c->Group());
        r.EnumGroup.SetValue(c->EnumGroup());
        const int valueType = c->ValueType();
        if ((valueType == ColumnValueType::String || valueType == ColumnValueType::Data) &&
            c->Group() == ColumnGroup::Sum)
            r.SumSeparator.SetValue(NamedText(c, u"_SumSeparator"_s));
    }
    if (Enabled({prUpperResult})) {
        r.Total.SetValue(c->TotalLink() == 0);
        r.UpperResult.SetValue(c->TotalsPosition());
    }
    if (Enabled({prOffset, prMask, prControlGeneralization})) {
        if (Enabled({prOffset})) {
            const int offset = c->Offset() & c->EnumOffset();
            c->SetOffset(offset == 0 ? 1 : offset);
        }
        r.Offset.SetValue(c->Offset());
        if (c->EnumOffset() == 0)
            c->SetEnumOffset(1);
        r.EnumOffset.SetValue(c->EnumOffset());
        if (c->HighDigit() < 0 || c->ValueType() >= ColumnValueType::Fraction)
            c->SetHighDigit(0);
        r.HighDigit.SetValue(c->HighDigit());
        r.SkipPoint.SetValue(c->SkipPoint());
    }
    if (Enabled({prPrevName, prKitPrevName}))
        r.PrevName.SetValue(c->PrevName());
    if ((!perProject && Enabled({prPickList})) || Enabled({prTotalName}))
        r.TotalName.SetValue(c->TotalName());
    if (Enabled({prPickList}))
        r.DropDownScript.SetValue(NamedText(c, u"_DropDownScript"_s));
    if (Enabled({prEventScript}))
        r.EventScript.SetValue(NamedText(c, u"_EditButtonScript"_s));
    if (Enabled({prValueType}))
        r.ValueType.SetValue(c->ValueType());
    if (r.ColumnType.AsInteger() == ColType::Script && !r.ColumnType.IsNull())
        r.ValueType.SetValue(ColumnValueType::Fraction);
    if (Enabled({prOptions, prRound, prControlRound, prCollapsed, prFixedCol, prSingle,
                 prControlReadOnly, prControlOptions}))
        r.Options.SetValue(c->Options());
    if (Enabled({prChangeField}))
        r.ChangeField.SetValue(c->DerefMode());
    if (Enabled({prDerefParams}))
        r.DerefParams.SetValue(c->DerefParams());
    switch (calcKind) {
    case ColumnCalc::Standard:
    case ColumnCalc::Query:
        r.Calc.SetValue(CalcItem::Standard);
        break;
    case ColumnCalc::BeforeGroup:
        r.Calc.SetValue(CalcItem::BeforeGroup);
        break;
    default:
        r.Calc.SetValue(CalcItem::OnForm);
    }
    if (Enabled({prControlGroupColumnType})) {
        const int group = r.Group.AsInteger();
        if (group == ColumnGroup::Key)
            r.Offset.SetValue(c->Offset());
        r.CtrlTotal.SetValue(c->TotalLink());
        if (group > ColumnGroup::Key || group == ColumnGroup::None)
            r.CtrlMovData.SetValue(NamedFlag(named, u"_MoveDTI"_s));
        if (group == ColumnGroup::Sum) {
            r.Offset.SetValue(c->Offset());
            const int total = r.CtrlTotal.AsInteger();
            if (total == 2 || total == 4)
                r.ResultScript.SetValue(c->ResultScript());
        }
    }
    r.Category.SetValue(c->Category());
    if (Enabled({prParams})) {
        const Ref<IVariables> list = NewParameterList();
        for (int index = 0; index < named->Count(); ++index) {
            const QString name = named->NameAt(index);
            if (!name.isEmpty() && !name.startsWith(u'_'))
                list->SetValue(name, named->ValueAt(index));
        }
        r.Parameters.SetValue(list->Text());
    }
    if (Enabled({prEDSFieldName}))
        r.EDSFieldName.SetValue(NamedText(c, u"_FieldAlias"_s));
    const auto readFlag = [&](std::initializer_list<TxProperty> gate, const QString& name,
                              TField& field) {
        if (Enabled(gate) && named->Exists(name))
            field.SetValue(named->Value(name).ToBool());
    };
    readFlag({prResForeignKey}, u"_DSForeign"_s, r.IsForeignKey);
    readFlag({prResKeyField}, u"_DSKey"_s, r.IsKeyField);
    readFlag({prResSave}, u"_DSSave"_s, r.SaveToXML);
    readFlag({prResIgnore, prResDiffAction}, u"_DSIgnore"_s, r.IgnoreField);
    if (Enabled({prResDataSetNum}) && named->Exists(u"_DSDataSet"_s))
        r.DataSetNumber.SetValue(NamedInt(named, u"_DSDataSet"_s));
    readFlag({prResServiceField, prResDiffAction}, u"_DSService"_s, r.IsServiceField);
    readFlag({prResIgnoreAbsence}, u"_DSIgnoreAbsence"_s, r.IgnoreAbsenceField);
    if (!Enabled({prColumnType, prChartColumnType, prControlColumnType}))
        r.ColumnType.SetValue(ColType::Field);
    readFlag({prFilterColumn}, u"_NoAutoFilter"_s, r.FilterColumn);
    readFlag({prControlRule}, u"_ControlRule"_s, r.ControlRule);
    if (Enabled({prMRField})) {
        r.ColumnType.SetValue(ColType::Computed);
        r.Type.SetValue(FieldType::Standard);
        r.Calc.SetValue(CalcItem::OnForm);
    }
    r.IsComplexField.SetValue(computed && NamedFlag(named, u"_ComplexCalcField"_s));
    if (r.DataSet().IsEditing())
        r.DataSet().Post();
}

void TColumnCopy::ReadColumnIdentity(const Ref<IColumnInfoX>& c, const TColumnRecords& r) const {
    Edit(r.DataSet());
    r.Note.SetValue(c->Note());
    r.Caption.SetValue(c->Caption());
    r.Category.SetValue(c->Category());
    r.ValueSize.SetValue(c->ValueSize());
    r.ValueType.SetValue(c->ValueType());
    ReadCodesAndTitle(c, r);
    if (Enabled({prStyle})) {
        r.Style.SetValue(c->Style());
        r.TextFormat.SetValue(c->TextFormat());
    }
}

void TColumnCopy::ReadCodesAndTitle(const Ref<IColumnInfoX>& c, const TColumnRecords& r) const {
    if (Enabled({prNamed})) {
        r.Code.SetValue(c->Code());
        r.Codes.SetValue(c->Codes());
        r.Named.SetValue(c->Named());
    }
    if (Enabled({prColTitle}))
        r.Caption.SetValue(c->Caption().isEmpty() ? c->Name() : c->Caption());
}

void TColumnCopy::WriteColumn(const TColumnRecords& r, const Ref<IColumnInfoX>& c) const {
    const Ref<IVariables> named = c->Properties();
    const int columnType = r.ColumnType.IsNull() ? -1 : r.ColumnType.AsInteger();
    c->SetReference(r.Ref.AsString());
    c->SetVisibility(r.Visibility.AsInteger());
    if (Enabled({prValueType}))
        c->SetValueType(r.ValueType.AsInteger());
    if (Enabled({prSize}))
        c->SetValueSize(r.ValueSize.AsInteger());
    int required = r.Required.AsInteger();
    if (!Enabled({prAutoHide}))
        required &= ~ColumnRequired::Automatic;
    if (Enabled({prKitCaptionRequired}))
        required = (required | ColumnRequired::AlwaysOutput) & ~ColumnRequired::CalcField;
    if (columnType == ColType::Script && r.Group.AsInteger() == ColumnGroup::None)
        required |= ColumnRequired::NotInTotals;
    c->SetRequired(required);
    c->SetNote(r.Note.AsString());
    c->SetName(r.Name.AsString());
    c->SetDivider(r.Div.AsInteger());
    if (Enabled({prColLevel}))
        c->SetLevel(r.KitColLevel.AsInteger());
    if (Enabled({prFieldName, prControlFieldName}))
        c->SetFieldName(r.FieldName.AsString());
    if (Enabled({prNamed})) {
        c->SetCode(r.Code.AsString());
        c->SetCodes(r.Codes.AsString());
        c->SetNamed(r.Named.AsBoolean() && !c->Code().trimmed().isEmpty());
    }
    if (Enabled({prStyle, prColWidth})) {
        c->SetAutoSize(r.AutoSize.AsInteger() & 3);
        c->SetWidth(r.ColWidth.AsInteger());
    }
    if (Enabled({prColTitle}))
        c->SetCaption(r.Caption.AsString());
    c->SetKind(ColumnKind::Standard);
    if (Enabled({prType})) {
        c->SetEnumColumnType(r.EnumColumnType.AsInteger());
        if (columnType == ColType::Computed && r.EnumColumnType.AsInteger() != -1) {
            Edit(r.DataSet());
            r.EnumColumnType.SetValue(-1);
            r.DataSet().Post();
        }
        switch (columnType) {
        case ColType::Formula:
            c->SetKind(ColumnKind::Formula);
            break;
        case ColType::Counter:
            c->SetKind(ColumnKind::Counter);
            break;
        case ColType::Script:
            c->SetKind(ColumnKind::Script);
            break;
        case ColType::Field:
        case ColType::Computed:
        case ColType::Query: {
            const int type = r.Type.AsInteger();
            c->SetKind(type >= 0 && type <= 5 && !r.Type.IsNull() ? type + 1 : 0);
            break;
        }
        default:
            break;
        }
    }
    if (Enabled({prStyle})) {
        c->SetStyle(r.Style.AsString());
        c->SetTextFormat(r.TextFormat.AsString());
    }
    if (Enabled({prSort}))
        c->SetSort(r.Sort.AsInteger());
    if (Enabled({prGroup, prChartGroup, prFunction, prControlGroup})) {
        c->SetGroup(r.Group.AsInteger());
        c->SetEnumGroup(r.EnumGroup.AsInteger());
        const int valueType = r.ValueType.AsInteger();
        if ((valueType == ColumnValueType::String || valueType == ColumnValueType::Data) &&
            r.Group.AsInteger() == ColumnGroup::Sum)
            named->SetValue(u"_SumSeparator"_s, r.SumSeparator.AsString());
    }
    if (Enabled({prUpperResult})) {
        if (r.Total.AsBoolean())
            c->SetTotalLink(0);
        else if (c->Kind() == ColumnKind::Criterion && columnIndex)
            c->SetTotalLink(columnIndex());
        c->SetTotalsPosition(r.UpperResult.AsInteger());
    }
    if (Enabled({prOffset, prMask, prControlGeneralization})) {
        c->SetOffset(r.Offset.AsInteger());
        c->SetEnumOffset(r.EnumOffset.AsInteger());
        c->SetHighDigit(r.HighDigit.AsInteger());
        c->SetSkipPoint(r.SkipPoint.AsInteger());
    }
    if (Enabled({prPrevName, prKitPrevName}))
        c->SetPrevName(r.PrevName.AsString());
    if (Enabled({prTotalName, prPickList}))
        c->SetTotalName(r.TotalName.AsString());
    if (Enabled({prPickList}))
        named->SetValue(u"_DropDownScript"_s, r.DropDownScript.AsString());
    if (Enabled({prEventScript}))
        named->SetValue(u"_EditButtonScript"_s, r.EventScript.AsString());
    if (Enabled({prOptions, prRound, prControlRound, prCollapsed, prFixedCol, prSingle,
                 prControlReadOnly, prControlOptions}))
        c->SetOptions(r.Options.AsInteger());
    if (Enabled({prColScript, prControlScript}))
        c->SetScript(r.Script.AsString());
    if (Enabled({prColResultScript}))
        c->SetResultScript(r.ResultScript.AsString());
    if (Enabled({prOnChangeScript}))
        c->SetChangeScript(r.OnChangeScript.AsString());
    if (Enabled({prChangeField}))
        c->SetDerefMode(r.ChangeField.AsInteger());
    if (Enabled({prDerefParams}))
        c->SetDerefParams(r.DerefParams.AsString());
    c->SetCalcKind(ColumnCalc::Field);
    if (columnType == ColType::Computed) {
        const int calc = r.Calc.AsInteger();
        c->SetCalcKind(calc == CalcItem::BeforeGroup ? ColumnCalc::BeforeGroup
                       : calc == CalcItem::OnForm    ? ColumnCalc::OnForm
                                                     : ColumnCalc::Standard);
    } else if (columnType == ColType::Query) {
        c->SetCalcKind(ColumnCalc::Query);
    }
    if (columnType != ColType::Computed || defaultTemplate)
        c->SetCategory(r.Category.AsString());
    if (Enabled({prTitleColor}))
        named->SetValue(u"_TitleColor"_s, r.TitleColor.AsInteger());
    if (Enabled({prControlGroupColumnType})) {
        const int group = r.Group.AsInteger();
        c->SetTotalLink(r.CtrlTotal.AsInteger());
        if (group == ColumnGroup::Key)
            c->SetOffset(r.Offset.AsInteger());
        if (group > ColumnGroup::Key || group == ColumnGroup::None)
            named->SetValue(u"_MoveDTI"_s, r.CtrlMovData.AsBoolean());
        if (group == ColumnGroup::Sum) {
            c->SetOffset(r.Offset.AsInteger());
            const int total = r.CtrlTotal.AsInteger();
            if (total == 2 || total == 4)
                c->SetChangeScript(r.OnChangeScript.AsString());
        }
    }
    if (Enabled({prParams})) {
        const Ref<IVariables> list = NewParameterList();
        list->SetText(r.Parameters.AsString());
        for (int index = 0; index < list->Count(); ++index)
            named->SetValue(list->NameAt(index), list->ValueAt(index));
    }
    const auto writeFlag = [&](std::initializer_list<TxProperty> gate, const QString& name,
                               const TField& field) {
        if (Enabled(gate))
            named->SetValue(name, field.AsBoolean());
    };
    writeFlag({prResForeignKey}, u"_DSForeign"_s, r.IsForeignKey);
    writeFlag({prResKeyField}, u"_DSKey"_s, r.IsKeyField);
    writeFlag({prResSave}, u"_DSSave"_s, r.SaveToXML);
    writeFlag({prResIgnore, prResDiffAction}, u"_DSIgnore"_s, r.IgnoreField);
    if (Enabled({prResDataSetNum}))
        named->SetValue(u"_DSDataSet"_s, r.DataSetNumber.AsInteger());
    writeFlag({prResServiceField, prResDiffAction}, u"_DSService"_s, r.IsServiceField);
    writeFlag({prResIgnoreAbsence}, u"_DSIgnoreAbsence"_s, r.IgnoreAbsenceField);
    if (Enabled({prControlInterfaceFieldName, prDBFieldName}))
        c->SetInterfaceFieldName(r.InterfaceFieldName.AsString().trimmed());
    if (Enabled({prDBTableName}))
        named->SetValue(u"_TableName"_s, r.InterfaceTableName.AsString().trimmed());
    if (Enabled({prEDSFieldName}))
        named->SetValue(u"_FieldAlias"_s, r.EDSFieldName.AsString().trimmed());
    if (!Enabled({prColumnType, prChartColumnType, prControlColumnType}))
        c->SetKind(ColumnKind::Standard);
    writeFlag({prFilterColumn}, u"_NoAutoFilter"_s, r.FilterColumn);
    writeFlag({prControlRule}, u"_ControlRule"_s, r.ControlRule);
    if (Enabled({prMRField})) {
        c->SetRequired((c->Required() | ColumnRequired::AlwaysOutput) & ~ColumnRequired::CalcField);
        c->SetKind(ColumnKind::Standard);
        c->SetCalcKind(ColumnCalc::OnForm);
    }
    if (columnType == ColType::Computed && r.IsComplexField.AsBoolean())
        named->SetValue(u"_ComplexCalcField"_s, true);
}

} // namespace tessara::columnedit
