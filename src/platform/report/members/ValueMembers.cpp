#include "platform/api/ReportStyles.h"
#include "platform/api/ReportValues.h"
#include "platform/com/Members.h"

namespace tessara {

const TInterfaceInfo& IVariables::Members() {
    using I = IVariables;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Value", &I::Value, &I::SetValue, u"Name"),
        Property(1, u"Count", &I::Count),
        Property(2, u"NameAt", &I::NameAt, u"Index"),
        Property(3, u"ValueAt", &I::ValueAt, u"Index"),
        Method(4, u"Exists", &I::Exists, u"Name"),
        Method(5, u"Remove", &I::Remove, u"Name"),
        Method(6, u"Clear", &I::Clear),
        Method(7, u"Merge", &I::Merge, u"Source"),
        Method(8, u"Assign", &I::Assign, u"Source"),
        Property(9, u"Text", &I::Text, &I::SetText),
    });
    return table;
}

const TInterfaceInfo& IZorProperties::Members() {
    using I = IZorProperties;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(101, u"Properties", &I::Properties),
        Property(102, u"Property", &I::Property, &I::SetProperty, u"Name"),
        Method(103, u"HasProperty", &I::HasProperty, u"Name"),
    });
    return table;
}

const TInterfaceInfo& IZorStyle::Members() {
    using I = IZorStyle;
    static const auto table = MemberTable<I>({
        Property(1, u"FontName", &I::FontName, &I::SetFontName),
        Property(2, u"FontSize", &I::FontSize, &I::SetFontSize),
        Property(3, u"FontColor", &I::FontColor, &I::SetFontColor),
        Property(4, u"FontStyle", &I::FontStyle, &I::SetFontStyle),
        Property(5, u"BackColor", &I::BackColor, &I::SetBackColor),
        Property(6, u"HorzAlign", &I::HorzAlign, &I::SetHorzAlign),
        Property(7, u"VertAlign", &I::VertAlign, &I::SetVertAlign),
        Property(8, u"NumberFormat", &I::NumberFormat, &I::SetNumberFormat),
        Property(9, u"BorderStyle", &I::BorderStyle, &I::SetBorderStyle, u"Side"),
        Property(10, u"BorderColor", &I::BorderColor, &I::SetBorderColor, u"Side"),
        Method(11, u"Reset", &I::Reset),
    });
    return table;
}

const TInterfaceInfo& IZorStorage::Members() {
    using I = IZorStorage;
    static const auto table = MemberTable<I>({
        Property(1, u"StyleNames", &I::StyleNames),
        Property(2, u"NumberFormat", &I::NumberFormat, u"Name"),
        Property(3, u"Style", &I::Style, u"Name"),
        Property(4, u"CentralizedMask", &I::CentralizedMask, &I::SetCentralizedMask, u"Name"),
        Property(5, u"UserMask", &I::UserMask, &I::SetUserMask, u"Name"),
        Method(6, u"ClearCentralized", &I::ClearCentralized),
        Method(7, u"ClearUser", &I::ClearUser),
        Method(8, u"Save", &I::Save),
    });
    return table;
}

} // namespace tessara
