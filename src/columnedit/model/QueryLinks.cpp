#include "columnedit/model/QueryLinks.h"

#include "platform/core/Text.h"

namespace tessara::columnedit {
namespace {

/// Visits every record of kind "Колонка запроса", whatever the filter; the current one is kept.
void WalkQueryColumnRecords(TColumnList& columns, const std::function<void()>& visit) {
    TStaticSet& set = columns.Set();
    if (!set.Active())
        return;
    set.CheckBrowseMode();
    const TBookmark current = set.Bookmark();
    TUpdateScope update(set);
    columns.Unfiltered([&] {
        for (set.First(); !set.Eof(); set.Next())
            if (columns.Fields().ColumnType.AsInteger() == ColType::Query)
                visit();
    });
    set.TryGotoBookmark(current);
}

} // namespace

void FollowQueryColumns(TColumnList& columns, const Ref<ITableInfoX>& listed, bool full) {
    TStaticSet& set = columns.Set();
    const TColumnRecords& f = columns.Fields();
    WalkQueryColumnRecords(columns, [&] {
        Ref<IColumnInfoX> found;
        for (const Ref<IColumnInfoX>& column : listed->Items())
            if (SameText(column->Name(), f.FieldName.AsString()))
                found = column;
        std::vector<std::pair<TField*, Variant>> values;
        if (!found) {
            values = {{&f.FieldName, QString()}};
        } else {
            values = {{&f.EnumGroup, found->EnumGroup()}, {&f.Category, found->Category()}};
            if (full)
                values.insert(values.end(), {{&f.Group, found->Group()},
                                             {&f.ValueType, found->ValueType()},
                                             {&f.ValueSize, found->ValueSize()},
                                             {&f.Calc, found->CalcKind() == ColumnCalc::BeforeGroup
                                                           ? CalcItem::BeforeGroup
                                                           : CalcItem::Standard}});
        }
        std::erase_if(values, [](const auto& value) {
            return value.first->AsString() == value.second.ToString();
        });
        if (values.empty())
            return;
        set.Edit();
        for (const auto& [field, value] : values)
            field->SetValue(value);
        set.Post();
    });
}

void RenameQueryColumn(TColumnList& columns, const QString& oldName, const QString& newName) {
    if (SameText(oldName, newName))
        return;
    TStaticSet& set = columns.Set();
    const TColumnRecords& f = columns.Fields();
    WalkQueryColumnRecords(columns, [&] {
        if (!SameText(f.FieldName.AsString(), oldName))
            return;
        set.Edit();
        f.FieldName.SetValue(newName);
        set.Post();
    });
}

} // namespace tessara::columnedit
