#include "columnedit/model/CalculationOrder.h"

namespace tessara::columnedit {

void FillCalculationOrder(TColumnList& columns, const Ref<ITableInfoX>& table, QStringList* forward,
                          QStringList* backward) {
    const TColumnRecords& f = columns.Fields();
    columns.Unfiltered([&] {
        TStaticSet& set = columns.Set();
        for (set.First(); !set.Eof();) {
            const int type = f.ColumnType.AsInteger();
            int order = 4;
            if (type == ColType::Field || type == ColType::Query)
                order = 0;
            else if (type == ColType::Computed)
                order = f.Script.AsString().trimmed().isEmpty()       ? 1
                        : f.Calc.AsInteger() == CalcItem::Standard    ? 3
                        : f.Calc.AsInteger() == CalcItem::BeforeGroup ? 2
                                                                      : 4;
            const Ref<IColumnInfoX> column = table->Find(f.Name.AsString());
            set.Edit();
            f.CalcOrder.SetValue(order);
            if (column) {
                f.References.SetValue(NamedText(column, u"_References"_s));
                f.InReferences.SetValue(NamedText(column, u"_InReferences"_s));
            }
            set.Post();
            const QString name = f.Name.AsString();
            if (forward)
                *forward << u"%1=%2,%3"_s.arg(name).arg(order).arg(f.References.AsString());
            if (backward)
                *backward << u"%1=%2,%3"_s.arg(name).arg(order).arg(f.InReferences.AsString());
            if (set.RecNo() >= set.RecordCount())
                break;
            set.Next();
        }
    });
}

} // namespace tessara::columnedit
