// The adapter classes, registered when the library is loaded, and the tables of the shared
// interfaces.

#include "framework/adapters/Adapters.h"
#include "framework/adapters/GridAdapter.h"
#include "framework/adapters/SqlParamAdapters.h"
#include "framework/model/SharedHelpers.h"
#include "platform/com/Members.h"

namespace tessara {
namespace {

template <class T>
bool IsA(const QObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

[[maybe_unused]] const int Registered = RegisterAdapterClasses({
    TObjectAdapter::ClassFor<TObjectAdapter>({u"TObject"_s}, [](const QObject&) { return true; }),
    TObjectAdapter::ClassFor<TComponentAdapter>({u"TComponent"_s, u"TObject"_s}, &IsComponent),
    TObjectAdapter::ClassFor<TControlAdapter>({u"TControl"_s, u"TComponent"_s, u"TObject"_s},
                                              &IsA<QWidget>),
    TObjectAdapter::ClassFor<TFieldAdapter>({u"TField"_s, u"TComponent"_s, u"TObject"_s},
                                            &IsA<TField>),
    TObjectAdapter::ClassFor<TAbstractDataSetAdapter>(
        {u"TDataSet"_s, u"TComponent"_s, u"TObject"_s}, &IsA<TDataSet>),
    TObjectAdapter::ClassFor<TStaticSetAdapter>(
        {u"TStaticSet"_s, u"TDataSet"_s, u"TComponent"_s, u"TObject"_s}, &IsA<TStaticSet>),
    TObjectAdapter::ClassFor<TQueryManagerAdapter>(
        {u"TQueryManager"_s, u"TComponent"_s, u"TObject"_s}, &IsA<TQueryManager>),
    TObjectAdapter::ClassFor<TCoolGridAdapter>(
        {u"TCustomCoolGrid"_s, u"TControl"_s, u"TComponent"_s, u"TObject"_s}, &IsA<TCoolGrid>),
    TObjectAdapter::ClassFor<TGridColumnAdapter>({u"TGridColumn"_s, u"TComponent"_s, u"TObject"_s},
                                                 &IsA<TGridColumn>),
    TObjectAdapter::ClassFor<TImageListAdapter>({u"TImageList"_s, u"TComponent"_s, u"TObject"_s},
                                                &IsA<TImageList>),
    TObjectAdapter::ClassFor<TCollectionAdapter>({u"TCollection"_s, u"TPersistent"_s, u"TObject"_s},
                                                 &IsA<TCollection>),
    TObjectAdapter::ClassFor<TSQLParamsAdapter>(
        {u"TParams"_s, u"TCollection"_s, u"TPersistent"_s, u"TObject"_s}, &IsA<TParams>),
    TObjectAdapter::ClassFor<TSQLParamAdapter>({u"TParam"_s, u"TPersistent"_s, u"TObject"_s},
                                               &IsA<TParam>),
});

} // namespace

void ShowComponentInDebugViewer(QObject* component) {
    ShowInDebugViewer(GetComponentAdapter({}, component));
}

const TInterfaceInfo& IVCLObject::Members() {
    using I = IVCLObject;
    static const auto table = MemberTable<I>({
        Method(1, u"GetObject", &I::GetObject),
        Property(2, u"Parent", &I::Parent),
        Method(3, u"GetProperty", &I::GetProperty, u"Name"),
        Method(4, u"SetProperty", &I::SetProperty, u"Name, Value"),
        Property(5, u"Properties", &I::GetProperty, &I::SetProperty, u"Name"),
        Property(6, u"ModuleHandle", &I::ModuleHandle),
        Method(7, u"ReturnNil", &I::ReturnNil),
        Method(8, u"Free", &I::Free),
        Method(9, u"Component", &I::Component, u"NameOrIndex"),
        Method(10, u"InheritsFrom", &I::InheritsFrom, u"ClassRef"),
        Property(11, u"ClassName", &I::ClassName),
        Method(12, u"ClassIs", &I::ClassIs, u"ClassName"),
        Method(13, u"CreateNew", &I::CreateNew, u"Parent"),
        Method(14, u"LoadFromXML", &I::LoadFromXML, u"FileName, Options"),
        Method(15, u"LoadFromElement", &I::LoadFromElement, u"Element, Options"),
        Method(16, u"SaveToXML", &I::SaveToXML, u"FileName, Options"),
        Method(17, u"SaveToElement", &I::SaveToElement, u"Element, Options"),
    });
    return table;
}

const TInterfaceInfo& IStrings::Members() {
    using I = IStrings;
    static const auto table = MemberTable<I>({
        Property(DispIdValue, u"Strings", &I::Item, &I::SetItem, u"Index"),
        Property(1, u"Count", &I::Count),
        Method(2, u"Add", &I::Add, u"Text"),
        Method(3, u"Insert", &I::Insert, u"Index, Text"),
        Method(4, u"Delete", &I::Delete, u"Index"),
        Method(5, u"Clear", &I::Clear),
        Method(6, u"IndexOf", &I::IndexOf, u"Text"),
        Property(7, u"Text", &I::Text, &I::SetText),
        Property(8, u"CommaText", &I::CommaText, &I::SetCommaText),
    });
    return table;
}

} // namespace tessara
