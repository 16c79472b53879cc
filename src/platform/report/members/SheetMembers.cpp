#include "platform/api/ReportSheet.h"
#include "platform/com/Members.h"

namespace tessara {

const TInterfaceInfo& IZorStratum::Members() {
    using I = IZorStratum;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Value", &I::Value, &I::SetValue, u"Row, Column"),
        Property(1, u"Name", &I::Name, &I::SetName),
        Property(2, u"RowCount", &I::RowCount),
        Property(3, u"ColumnCount", &I::ColumnCount),
        Method(4, u"Resize", &I::Resize, u"Rows, Columns"),
        Method(5, u"InsertRow", &I::InsertRow, u"Index"),
        Method(6, u"InsertColumn", &I::InsertColumn, u"Index"),
        Method(7, u"DeleteRow", &I::DeleteRow, u"Index"),
        Method(8, u"DeleteColumn", &I::DeleteColumn, u"Index"),
        Method(9, u"ExchangeRows", &I::ExchangeRows, u"First, Second"),
        Method(10, u"ExchangeColumns", &I::ExchangeColumns, u"First, Second"),
        Property(11, u"ColumnName", &I::ColumnName, &I::SetColumnName, u"Column"),
        Method(12, u"IndexOfColumn", &I::IndexOfColumn, u"Name"),
        Property(13, u"CellType", &I::CellType, u"Row, Column"),
        Method(14, u"Assign", &I::Assign, u"Source"),
    });
    return table;
}

const TInterfaceInfo& IZorSheet::Members() {
    using I = IZorSheet;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Item", &I::Item, u"Index"),
        Property(1, u"Count", &I::Count),
        Method(2, u"Add", &I::Add, u"Name"),
        Method(3, u"Clear", &I::Clear),
        Method(4, u"Assign", &I::Assign, u"Source"),
    });
    return table;
}

const TInterfaceInfo& IZorIndex::Members() {
    using I = IZorIndex;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Value", &I::Value, u"Index"),
        Property(1, u"Count", &I::Count),
        Property(2, u"CellType", &I::CellType, u"Index"),
    });
    return table;
}

} // namespace tessara
