#include "platform/api/ReportScripts.h"
#include "platform/com/Members.h"

namespace tessara {

const TInterfaceInfo& IColumnInfoX::Members() {
    using I = IColumnInfoX;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(1, u"Name", &I::Name, &I::SetName),
        Property(2, u"FieldName", &I::FieldName, &I::SetFieldName),
        Property(3, u"Caption", &I::Caption, &I::SetCaption),
        Property(4, u"Kind", &I::Kind, &I::SetKind),
        Property(5, u"CalcKind", &I::CalcKind, &I::SetCalcKind),
        Property(6, u"Required", &I::Required, &I::SetRequired),
        Property(7, u"Options", &I::Options, &I::SetOptions),
        Property(8, u"Visibility", &I::Visibility, &I::SetVisibility),
        Property(9, u"Reference", &I::Reference, &I::SetReference),
        Property(10, u"ValueType", &I::ValueType, &I::SetValueType),
        Property(11, u"ValueSize", &I::ValueSize, &I::SetValueSize),
        Property(12, u"Divider", &I::Divider, &I::SetDivider),
        Property(13, u"Style", &I::Style, &I::SetStyle),
        Property(14, u"TextFormat", &I::TextFormat, &I::SetTextFormat),
        Property(15, u"AutoSize", &I::AutoSize, &I::SetAutoSize),
        Property(16, u"Width", &I::Width, &I::SetWidth),
        Property(17, u"Level", &I::Level, &I::SetLevel),
        Property(18, u"Sort", &I::Sort, &I::SetSort),
        Property(19, u"Group", &I::Group, &I::SetGroup),
        Property(20, u"TotalLink", &I::TotalLink, &I::SetTotalLink),
        Property(21, u"TotalsPosition", &I::TotalsPosition, &I::SetTotalsPosition),
        Property(22, u"PrevName", &I::PrevName, &I::SetPrevName),
        Property(23, u"TotalName", &I::TotalName, &I::SetTotalName),
        Property(24, u"EnumColumnType", &I::EnumColumnType, &I::SetEnumColumnType),
        Property(25, u"EnumGroup", &I::EnumGroup, &I::SetEnumGroup),
        Property(26, u"EnumOffset", &I::EnumOffset, &I::SetEnumOffset),
        Property(27, u"Offset", &I::Offset, &I::SetOffset),
        Property(28, u"HighDigit", &I::HighDigit, &I::SetHighDigit),
        Property(29, u"SkipPoint", &I::SkipPoint, &I::SetSkipPoint),
        Property(30, u"Named", &I::Named, &I::SetNamed),
        Property(31, u"Code", &I::Code, &I::SetCode),
        Property(32, u"Codes", &I::Codes, &I::SetCodes),
        Property(33, u"DerefMode", &I::DerefMode, &I::SetDerefMode),
        Property(34, u"DerefParams", &I::DerefParams, &I::SetDerefParams),
        Property(35, u"Note", &I::Note, &I::SetNote),
        Property(36, u"Category", &I::Category, &I::SetCategory),
        Property(37, u"InterfaceFieldName", &I::InterfaceFieldName, &I::SetInterfaceFieldName),
        Property(38, u"Script", &I::Script, &I::SetScript),
        Property(39, u"ResultScript", &I::ResultScript, &I::SetResultScript),
        Property(40, u"ChangeScript", &I::ChangeScript, &I::SetChangeScript),
        Property(41, u"Active", &I::Active),
        Property(42, u"Hidden", &I::Hidden, &I::SetHidden),
        Method(43, u"Assign", &I::Assign, u"Source"),
    });
    return table;
}

const TInterfaceInfo& ITableInfoX::Members() {
    using I = ITableInfoX;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Item", &I::Item, u"Index"),
        Property(1, u"Count", &I::Count),
        Method(2, u"Add", &I::Add),
        Method(3, u"Delete", &I::Delete, u"Index"),
        Method(4, u"Exchange", &I::Exchange, u"First, Second"),
        Method(5, u"DeleteAll", &I::DeleteAll),
        Method(6, u"Clear", &I::Clear),
        Method(7, u"IndexOf", &I::IndexOf, u"Name"),
        Method(8, u"IndexOfField", &I::IndexOfField, u"FieldName"),
        Method(9, u"IndexOfReference", &I::IndexOfReference, u"Reference"),
        Method(10, u"Find", &I::Find, u"Name"),
        Method(11, u"FindField", &I::FindField, u"FieldName"),
        Property(12, u"Name", &I::Name, &I::SetName),
        Property(13, u"Flags", &I::Flags, &I::SetFlags),
        Property(14, u"Filter", &I::Filter, &I::SetFilter),
        Property(15, u"PreFilter", &I::PreFilter, &I::SetPreFilter),
        Property(16, u"SortBeforeGroup", &I::SortBeforeGroup, &I::SetSortBeforeGroup),
        Property(17, u"Script", &I::Script, &I::SetScript),
        Property(18, u"ResultScript", &I::ResultScript, &I::SetResultScript),
        Property(19, u"TableRowCount", &I::TableRowCount, &I::SetTableRowCount),
        Property(20, u"Options", &I::Options, &I::SetOptions),
        Property(21, u"MultiRow", &I::MultiRow, &I::SetMultiRow),
        Property(22, u"Style", &I::Style, &I::SetStyle),
        Property(23, u"Algorithms", &I::Algorithms),
        Method(24, u"ComputeReferences", &I::ComputeReferences),
        Method(25, u"RequiredOutput", &I::RequiredOutput, u"Columns"),
        Method(26, u"Assign", &I::Assign, u"Source"),
        Method(27, u"Clone", &I::Clone),
    });
    return table;
}

const TInterfaceInfo& ITableListX::Members() {
    using I = ITableListX;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Item", &I::Item, u"Index"),
        Property(1, u"Count", &I::Count),
        Method(2, u"Add", &I::Add),
        Method(3, u"Clear", &I::Clear),
        Method(4, u"IndexOf", &I::IndexOf, u"Name"),
        Method(5, u"Assign", &I::Assign, u"Source"),
    });
    return table;
}

const TInterfaceInfo& IFuncInfo::Members() {
    using I = IFuncInfo;
    static const auto table = MemberTable<I>({
        Property(1, u"Kind", &I::Kind, &I::SetKind),
        Property(2, u"Columns", &I::Columns, &I::SetColumns),
    });
    return table;
}

} // namespace tessara
