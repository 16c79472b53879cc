#include "columnedit/model/SourceSettings.h"

namespace tessara::columnedit {

void TakeSourceSettings(TColumnList& columns, const Ref<ITableInfoX>& source,
                        const TSourceRefresh& how) {
    const TColumnRecords& f = columns.Fields();
    columns.Unfiltered([&] {
        TStaticSet& set = columns.Set();
        for (set.First(); !set.Eof();) {
            const int type = f.ColumnType.AsInteger();
            set.Edit();
            if (how.enabled.IsPropEnabled({prStyle}) &&
                (type == ColType::Formula || type == ColType::Script) &&
                f.Style.AsString().isEmpty())
                f.Style.SetValue(how.scriptStyle);
            const Ref<IColumnInfoX> field =
                type == ColType::Field ? source->FindField(f.FieldName.AsString()) : nullptr;
            if (field) {
                if (how.enabled.IsPropEnabled({prDBFieldName}) &&
                    f.InterfaceFieldName.AsString().isEmpty())
                    f.InterfaceFieldName.SetValue(
                        ProjectValue(field->InterfaceFieldName(), how.project));
                if (how.enabled.IsPropEnabled({prDBTableName}) &&
                    f.InterfaceTableName.AsString().isEmpty())
                    f.InterfaceTableName.SetValue(
                        ProjectValue(NamedText(field, u"_TableName"_s), how.project));
                if (how.enabled.IsPropEnabled({prStyle}) && f.AutoSize.AsInteger() == 0) {
                    f.AutoSize.SetValue(field->AutoSize() & 3);
                    if (how.autoSizeChanged)
                        how.autoSizeChanged(f.AutoSize.Value(), columns.ColumnIndex());
                }
                if (how.enabled.IsPropEnabled({prType}))
                    f.EnumColumnType.SetValue(field->EnumColumnType());
                if (how.enabled.IsPropEnabled({prGroup, prControlGroup}))
                    f.EnumGroup.SetValue(field->EnumGroup());
                if (how.enabled.IsPropEnabled({prOffset, prControlGroup})) {
                    const int mask = field->EnumOffset() == 0 ? 1 : field->EnumOffset();
                    const int offset = f.Offset.AsInteger() & mask;
                    f.Offset.SetValue(offset == 0 ? 1 : offset);
                    f.EnumOffset.SetValue(mask);
                    f.HighDigit.SetValue(std::max(field->HighDigit(), 0));
                }
                if (how.enabled.IsPropEnabled({prValueType})) {
                    const int old = f.ValueType.AsInteger();
                    const int now = field->ValueType();
                    f.ValueType.SetValue(now);
                    int div = f.Div.AsInteger();
                    if (now == ColumnValueType::String && old != ColumnValueType::String) {
                        int digits = 1;
                        while (div > 9) {
                            div /= 10;
                            ++digits;
                        }
                        f.Div.SetValue(digits - 1);
                    } else if (old == ColumnValueType::String && now != ColumnValueType::String) {
                        int value = 1;
                        for (int step = 0; step < div && value < 214748364; ++step)
                            value *= 10;
                        f.Div.SetValue(value);
                    }
                }
                if (how.enabled.IsPropEnabled({prSize}))
                    f.ValueSize.SetValue(field->ValueSize());
                if (how.enabled.IsPropEnabled({prNamed})) {
                    f.Codes.SetValue(field->Codes());
                    if (field->Codes().isEmpty()) {
                        f.Code.SetValue(QString());
                        f.Named.SetValue(false);
                    }
                }
                f.Note.SetValue(field->Note());
                f.Category.SetValue(field->Category());
            }
            set.Post();
            if (set.RecNo() >= set.RecordCount())
                break;
            set.Next();
        }
    });
}

} // namespace tessara::columnedit
