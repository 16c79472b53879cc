#include "platform/api/ReportTemplates.h"
#include "platform/com/Members.h"

namespace tessara {

const TInterfaceInfo& ITempParamsX::Members() {
    using I = ITempParamsX;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Name", &I::Name, u"Index"),
        Property(1, u"Count", &I::Count),
        Property(2, u"Flags", &I::Flags, u"Index"),
        Method(3, u"IndexOf", &I::IndexOf, u"Name"),
        Method(4, u"Add", &I::Add, u"Name, Flags"),
        Method(5, u"Clear", &I::Clear),
    });
    return table;
}

const TInterfaceInfo& IZorCollections::Members() {
    using I = IZorCollections;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(111, u"Settings", &I::Settings),
        Property(112, u"Parameters", &I::Parameters),
        Property(113, u"Events", &I::Events),
    });
    return table;
}

const TInterfaceInfo& IZorTemplate::Members() {
    using I = IZorTemplate;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(1, u"Collection", &I::Collection),
        Property(2, u"Order", &I::Order, &I::SetOrder),
        Property(3, u"TableInfo", &I::TableInfo),
        Property(4, u"Queries", &I::Queries),
        Property(5, u"Sheet", &I::Sheet),
        Property(6, u"TempParams", &I::TempParams),
        Property(7, u"Id", &I::Id),
        Property(8, u"Ident", &I::Ident, &I::SetIdent),
        Property(9, u"Name", &I::Name),
        Property(10, u"BaseTemplate", &I::BaseTemplate),
        Property(11, u"ParentId", &I::ParentId, &I::SetParentId),
        Property(12, u"ContentKind", &I::ContentKind),
        Property(13, u"Content", &I::Content),
        Method(14, u"SetContent", &I::SetContent, u"Kind, Bytes"),
        Property(15, u"HasContent", &I::HasContent),
        Method(16, u"ClearContent", &I::ClearContent),
        Method(17, u"Reset", &I::Reset),
        Method(18, u"Assign", &I::Assign, u"Source"),
    });
    return table;
}

const TInterfaceInfo& IZorTemplates::Members() {
    using I = IZorTemplates;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Item", &I::Item, u"Index"),
        Property(1, u"Count", &I::Count),
        Method(2, u"Add", &I::Add),
        Method(3, u"Insert", &I::Insert, u"Index"),
        Method(4, u"Delete", &I::Delete, u"Index"),
        Method(5, u"Exchange", &I::Exchange, u"First, Second"),
        Method(6, u"Clear", &I::Clear),
        Method(7, u"IndexOf", &I::IndexOf, u"Ident"),
        Method(8, u"IndexOfId", &I::IndexOfId, u"Id"),
        Method(9, u"UnusedPageIdent", &I::UnusedPageIdent),
        Property(10, u"Ident", &I::Ident, &I::SetIdent),
        Property(11, u"Reading", &I::Reading, &I::SetReading),
        Method(12, u"Load", &I::LoadFromFile, u"FileName"),
        Method(13, u"Save", &I::Save, u"FileName"),
        Property(14, u"Text", &I::Text, &I::SetText),
        Method(15, u"DeriveFromFiles", &I::DeriveFromFiles, u"FileList"),
        Property(16, u"Parent", &I::Parent, &I::SetParent),
        Property(17, u"SourceText", &I::SourceText, &I::SetSourceText),
    });
    return table;
}

const TInterfaceInfo& IZorViewer::Members() {
    using I = IZorViewer;
    static const auto table = MemberTable<I>({
        Method(1, u"Load", &I::Load, u"FileName"),
        Property(2, u"TableInfo", &I::TableInfo),
        Property(3, u"Queries", &I::Queries),
    });
    return table;
}

} // namespace tessara
