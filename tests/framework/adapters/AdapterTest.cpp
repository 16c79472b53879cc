#include "framework/adapters/Adapters.h"
#include "framework/model/DataSetXML.h"
#include "platform/api/UlxShow.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/rtti/Handles.h"
#include "platform/core/Files.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

Variant Call(const Ref<IUnknown>& object, const QString& name,
             std::vector<Variant> arguments = {}) {
    return CallByName(*Require<IDispatch>(object), name, std::move(arguments));
}

/// A set of three goods; its adapter is made anew for each test.
class AdapterTest : public testing::Test {
protected:
    AdapterTest() {
        goods.setObjectName(u"ssGoods"_s);
        goods.AddField<TStringField>(u"Name"_s, 20);
        goods.AddField<TFloatField>(u"Price"_s);
        goods.AddField<TIntegerField>(u"Kind"_s);
        goods.Open();
        goods.AppendRecord({u"Яблоко", 12.5, 1});
        goods.AppendRecord({u"Репа", 3.0, 2});
        goods.AppendRecord({u"Арбуз", 40.0, 1});
        goods.First();
    }

    TStaticSet goods;
};

TEST_F(AdapterTest, AComponentKeepsItsAdapterWhileItLives) {
    Ref<IStaticSet> first = AdapterAs<IStaticSet>(&goods);
    EXPECT_EQ(AdapterAs<IStaticSet>(&goods), first);
    EXPECT_EQ(first->DataSetKind(), 3);
    EXPECT_EQ(first->ClassName(), u"TStaticSet");
    EXPECT_TRUE(first->ClassIs(u"TDataSet"_s));
    EXPECT_EQ(first->GetProperty(u"Name"_s).ToString(), u"ssGoods");
    first = nullptr;
    EXPECT_NE(AdapterAs<IStaticSet>(&goods), nullptr);

    TDataSet plain;
    EXPECT_EQ(AdapterAs<IAbstractDataSet>(&plain)->DataSetKind(), -1);
    EXPECT_EQ(AdapterAs<IStaticSet>(&plain), nullptr);
}

TEST_F(AdapterTest, TheMostSpecificAdapterClassComesFirst) {
    const QStringList order = AdapterClassOrder();
    EXPECT_LT(order.indexOf(u"TStaticSet"), order.indexOf(u"TDataSet"));
    EXPECT_LT(order.indexOf(u"TField"), order.indexOf(u"TComponent"));
    EXPECT_LT(order.indexOf(u"TParams"), order.indexOf(u"TCollection"));
    EXPECT_EQ(order.last(), u"TObject");

    QObject plain;
    EXPECT_EQ(AdapterAs<IVCLObject>(&plain)->ClassName(), u"TComponent");
    TParams params;
    EXPECT_NE(AdapterAs<ISQLParams>(&params), nullptr);
}

TEST_F(AdapterTest, ObjectsTravelAsCheckedHandles) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    TDataSource source;
    source.setObjectName(u"dsGoods"_s);
    EXPECT_EQ(adapter->GetObject(), HandleOf(&goods));
    EXPECT_EQ(ObjectFromHandle(adapter->GetObject()), &goods);

    adapter->SetProperty(u"MasterSource"_s, HandleOf(&source));
    EXPECT_EQ(goods.MasterSource(), &source);
    adapter->SetProperty(u"MasterSource"_s, 0);
    EXPECT_EQ(goods.MasterSource(), nullptr);

    // Neither an address nor the handle of an object of another class nor a stale one will do.
    int stale = 0;
    {
        TDataSource gone;
        stale = HandleOf(&gone);
    }
    for (const qint64 number : {qint64(reinterpret_cast<quintptr>(&source) & 0x7FFFFFFF),
                                qint64(HandleOf(&goods)), qint64(stale)}) {
        EXPECT_THROW(adapter->SetProperty(u"MasterSource"_s, number), EInvalidCast) << number;
        EXPECT_EQ(goods.MasterSource(), nullptr);
    }
    EXPECT_EQ(adapter->GetProperty(u"NoSuchProperty"_s).Type(), VarType::Empty);
    EXPECT_NO_THROW(adapter->SetProperty(u"NoSuchProperty"_s, 1));
}

TEST_F(AdapterTest, ObjectValuedPropertiesAreAdapters) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    const Ref<IStrings> script = As<IStrings>(adapter->GetProperty(u"SQLScript"_s).ToObject());
    ASSERT_TRUE(script);
    script->Add(u"[pumpdata]{SELECT 1}"_s);
    EXPECT_EQ(goods.SQLScript().Lines(), QStringList({u"[pumpdata]{SELECT 1}"_s}));

    adapter->SetProperty(u"SQLScript"_s, MakeStrings({u"a"_s, u"b"_s}));
    EXPECT_EQ(adapter->SQL(), u"a\r\nb\r\n");
    const Ref<IVCLObject> params = As<IVCLObject>(adapter->GetProperty(u"Params"_s).ToObject());
    ASSERT_TRUE(params);
    EXPECT_EQ(params->ClassName(), u"TParams");
}

TEST_F(AdapterTest, FreeingAFixedPartFailsAndLeavesItInPlace) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    adapter->SetParamText(u"Year"_s, u"2026"_s);
    const Ref<ISQLParams> params = adapter->Params();
    EXPECT_THAT(ErrorOf([&] { params->Free(); }), HasText(u"не может быть уничтожен"));
    EXPECT_EQ(goods.GetParam(u"Year"_s), u"2026");
    const Ref<IStrings> lines = adapter->SQLScript();
    EXPECT_EQ(As<IVCLObject>(lines), nullptr);

    // An item is no fixed part: freeing it takes it out of its list.
    params->FindParam(u"Year"_s)->Free();
    EXPECT_EQ(goods.Params().ItemCount(), 0);

    // Nor is a component that has an owner; one without belongs to whoever made it.
    adapter->CachedUpdates();
    const Ref<IAbstractDataSet> delta = adapter->DeltaSet(false);
    EXPECT_THAT(ErrorOf([&] { delta->Free(); }), HasText(u"не может быть уничтожен"));
    EXPECT_THAT(ErrorOf([&] { adapter->Free(); }), HasText(u"не может быть уничтожен"));
    adapter->FieldByName(u"Kind"_s)->Free();
    EXPECT_EQ(goods.FieldCount(), 2);
    EXPECT_EQ(adapter->DeltaSet(false)->FieldCount(), 2);
}

TEST_F(AdapterTest, AnAdapterOutlivesItsObjectWhateverItWraps) {
    auto* set = new TStaticSet;
    set->AddField<TStringField>(u"Name"_s);
    set->SetParam(u"Year"_s, u"2026"_s);
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(set);
    const Ref<IField> field = adapter->Fields(0);
    const Ref<ISQLParam> param = adapter->Params()->FindParam(u"Year"_s);
    const Ref<ISQLParams> params = adapter->Params();
    delete set;

    for (const Ref<IVCLObject>& gone : {Ref<IVCLObject>(adapter), Ref<IVCLObject>(field),
                                        Ref<IVCLObject>(param), Ref<IVCLObject>(params)}) {
        EXPECT_EQ(gone->GetObject(), 0);
        EXPECT_EQ(gone->ClassName(), u"");
        EXPECT_EQ(gone->GetProperty(u"Name"_s).Type(), VarType::Empty);
    }
    EXPECT_EQ(ErrorOf([&] { adapter->First(); }), NilObjectMessage);
    EXPECT_EQ(ErrorOf([&] { field->AsString(); }), NilObjectMessage);
    EXPECT_EQ(ErrorOf([&] { param->AsString(); }), NilObjectMessage);
    EXPECT_EQ(ErrorOf([&] { params->Count(); }), NilObjectMessage);
    EXPECT_TRUE(field->Visible());
}

TEST_F(AdapterTest, AnOwningAdapterDestroysItsObject) {
    QPointer<TStaticSet> set = new TStaticSet;
    set->AddField<TStringField>(u"Name"_s);
    set->Open();
    GetDataSetAdapter({}, set, true);
    EXPECT_TRUE(set.isNull());

    // A second adapter of a component is not the component's own, and may not own it.
    const Ref<IVCLObject> first = AdapterAs<IVCLObject>(&goods);
    EXPECT_EQ(AdapterAs<IVCLObject>(&goods, {}, true), first);
    const Ref<TObjectAdapter> second =
        TObjectAdapter::Construct<TStaticSetAdapter>({}, false, &goods);
    second->FreeOnRelease();
    EXPECT_FALSE(second->Owned());
    EXPECT_FALSE(dynamic_cast<TObjectAdapter&>(*first).Owned());
}

TEST_F(AdapterTest, FieldAdaptersAreCachedByPosition) {
    Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    auto& own = dynamic_cast<TAbstractDataSetAdapter&>(*adapter);
    const Ref<IField> kind = adapter->Fields(2);
    EXPECT_EQ(own.CachedFieldCount(), 3);
    EXPECT_EQ(adapter->Fields(2), kind);
    EXPECT_EQ(adapter->FieldByName(u"kind"_s), kind);

    // A field moved to the front: the cache must not answer for the old positions.
    goods.FieldByName(u"Kind"_s).SetIndex(0);
    EXPECT_EQ(adapter->Fields(0)->FieldName(), u"Kind");
    EXPECT_EQ(adapter->FieldByName(u"Name"_s)->FieldName(), u"Name");
    bool found = false;
    EXPECT_EQ(adapter->FindField(u"Price"_s, found)->FieldName(), u"Price");
    EXPECT_TRUE(found);
    EXPECT_EQ(adapter->FindField(u"Нет"_s, found), nullptr);
    EXPECT_FALSE(found);

    adapter->SetProperty(u".DisableFieldCache"_s, 1);
    EXPECT_FALSE(own.FieldCacheEnabled());
    EXPECT_EQ(adapter->Fields(0), kind);
    EXPECT_THROW(adapter->Fields(3), EListError);
}

TEST_F(AdapterTest, TheLastReleaseFreesTheCachedFieldAdaptersToo) {
    QPointer<QObject> probe;
    {
        Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
        adapter->Fields(1);
        Ref<IField> kept = adapter->Fields(0);
        adapter = nullptr;
        // The field adapter that the script keeps holds the data-set adapter.
        EXPECT_EQ(kept->DataSet(), AdapterAs<IAbstractDataSet>(&goods));
        EXPECT_EQ(kept->FieldName(), u"Name");
    }
    // Nothing holds an adapter any more, so a new one is made.
    Ref<IStaticSet> fresh = AdapterAs<IStaticSet>(&goods);
    EXPECT_EQ(dynamic_cast<TAbstractDataSetAdapter&>(*fresh).CachedFieldCount(), 0);
}

TEST_F(AdapterTest, RawDataGoesBackTheWayItCame) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    const Ref<IField> price = adapter->FieldByName(u"Price"_s);
    const Variant raw = price->RawData();
    ASSERT_EQ(raw.ToBytes().size(), price->DataSize());
    adapter->Next();
    adapter->Edit();
    price->SetRawData(raw);
    EXPECT_EQ(price->AsFloat(), 12.5);
    price->SetRawData(raw.ToBytes().left(4));
    EXPECT_EQ(price->AsFloat(), 12.5);
    adapter->Cancel();

    goods.AddField<TBlobField>(u"Picture"_s);
    const Ref<IField> picture = adapter->FieldByName(u"Picture"_s);
    EXPECT_EQ(picture->TypeCode(), 9);
    adapter->Edit();
    {
        const Ref<IStream> stream = picture->BlobStream();
        stream->Data().WriteBytes("\x01\x02\x03\x04\x05");
    }
    EXPECT_EQ(picture->AsInteger(), 0x04030201);
    adapter->Post();
}

TEST_F(AdapterTest, TypeCodesFollowTheFieldClasses) {
    TStaticSet set;
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&set);
    const std::pair<int, int> created[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4},  {5, 5},
                                           {6, 6}, {7, 7}, {9, 9}, {10, 10}};
    for (const auto& [code, expected] : created)
        EXPECT_EQ(adapter->CreateField(u"F%1"_s.arg(code), code)->TypeCode(), expected) << code;
    set.AddField<TBooleanField>(u"B"_s);
    set.AddField<TLargeintField>(u"L"_s);
    EXPECT_EQ(adapter->FieldByName(u"B"_s)->TypeCode(), 2);
    EXPECT_EQ(adapter->FieldByName(u"L"_s)->TypeCode(), -1);
    EXPECT_THAT(ErrorOf([&] { adapter->CreateClassField(u"X"_s, u"TStaticSet"_s); }),
                HasText(u"не является классом поля"));
}

TEST_F(AdapterTest, BookmarkHandlesAreChecked) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    TStaticSet other;
    adapter->Next();
    const int mark = adapter->GetBookmark();
    adapter->Last();
    EXPECT_TRUE(adapter->BookmarkValid(mark));
    adapter->GotoBookmark(mark);
    EXPECT_EQ(adapter->FieldByName(u"Name"_s)->AsString(), u"Репа");
    EXPECT_FALSE(AdapterAs<IStaticSet>(&other)->BookmarkValid(mark));
    adapter->FreeBookmark(mark);
    for (const int handle : {mark, 0, 1, 2, -1}) {
        EXPECT_FALSE(adapter->BookmarkValid(handle)) << handle;
        EXPECT_THAT(ErrorOf([&] { adapter->GotoBookmark(handle); }), HasText(u"Неверная закладка"));
    }

    const QString text = adapter->Bookmark();
    adapter->First();
    adapter->SetBookmark(text);
    EXPECT_EQ(adapter->FieldByName(u"Name"_s)->AsString(), u"Репа");
}

TEST_F(AdapterTest, ValuesByKey) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    EXPECT_EQ(adapter->Value(0).ToString(), u"Яблоко");
    EXPECT_EQ(adapter->Value(u"Name;Kind"_s).Items().size(), 2u);
    EXPECT_EQ(adapter->Value({}).Items().size(), 3u);
    EXPECT_EQ(adapter->AllFieldNames({}), u"Name;Price;Kind");
    EXPECT_EQ(adapter->AllFieldNames(u",;"_s), u"Name,Price,Kind");
    EXPECT_EQ(adapter->ListField(u"Name"_s, u","_s), u"Яблоко,Репа,Арбуз");
}

TEST_F(AdapterTest, SectionsAreNamedOrNumbered) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    adapter->SetSQL(u"[insert]{INSERT INTO T VALUES (:Name)}"_s);
    for (const Variant& section : {Variant(2), Variant(u"2"_s), Variant(u"INSERT"_s)})
        EXPECT_EQ(adapter->GetSQL(section, 0), u"INSERT INTO T VALUES (:Name)");
    EXPECT_THAT(ErrorOf([&] { adapter->GetSQL(u"-1"_s, 0); }), HasText(u"Неизвестная секция: -1"));
    adapter->SetMarkerChar({});
    EXPECT_EQ(adapter->MarkerChar(), u":");
}

TEST_F(AdapterTest, StreamsCarryTheTable) {
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    adapter->Next();
    const Ref<IStream> stream = MakeStream();
    adapter->SaveToStream(stream, -1);
    EXPECT_EQ(goods.RecNo(), 2);

    TStaticSet copy;
    const Ref<IStaticSet> other = AdapterAs<IStaticSet>(&copy);
    other->LoadFromStream(stream, -1);
    EXPECT_EQ(copy.RecordCount(), 3);
    other->Clear();
    other->PumpData(adapter, u""_s);
    EXPECT_EQ(copy.RecordCount(), 3);
    other->Assign(stream);
    EXPECT_EQ(ListField(copy, u"Name"_s, u","_s), u"Яблоко,Репа,Арбуз");
}

TEST_F(AdapterTest, SinksHearEventsAfterTheProgramsOwnHandlers) {
    QStringList heard;
    goods.OnFilterRecord = [&](bool& accept) {
        heard << u"свой"_s;
        accept = true;
    };
    const auto sink = MakeRef<TEventSink>();
    sink->On(3, [&](std::span<Variant> arguments) {
        const Variant name = Call(
            Call(arguments[0].ToObject(), u"FieldByName"_s, {u"Name"_s}).ToObject(), u"AsString"_s);
        heard << name.ToString();
        arguments[1] = name.ToString() != u"Репа";
        return Variant();
    });
    sink->On(16, [&](std::span<Variant> arguments) {
        arguments[2] = int(TDataAction::Abort);
        return Variant();
    });
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    {
        const TEventConnection connection(adapter, IDataSetEvents::Iid, sink);
        EXPECT_THROW(TEventConnection(adapter, IDataSetEvents::Iid, MakeRef<TEventSink>()),
                     Exception);
        goods.SetFiltered(true);
        EXPECT_EQ(goods.RecordCount(), 2);
        EXPECT_EQ(heard.mid(0, 2), QStringList({u"свой"_s, u"Яблоко"_s}));

        goods.FieldByName(u"Kind"_s).SetRequired(true);
        adapter->Append();
        EXPECT_THROW(adapter->Post(), EAbort);
        adapter->Cancel();
    }
    heard.clear();
    goods.Refresh();
    EXPECT_EQ(heard, QStringList({u"свой"_s, u"свой"_s, u"свой"_s}));
    EXPECT_EQ(goods.RecordCount(), 3);
}

TEST_F(AdapterTest, NoOrderOfDestructionTouchesWhatIsGone) {
    int own = 0;
    const auto sink = MakeRef<TEventSink>();
    int heard = 0;
    sink->On(15, [&](std::span<Variant>) { return Variant(++heard); });
    goods.AfterPost = [&] { ++own; };

    // The adapter goes first, its sink still connected: the set gets its own handler back.
    Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
    TEventConnection connection(adapter, IDataSetEvents::Iid, sink);
    adapter->Edit();
    goods.Post();
    EXPECT_EQ(std::pair(own, heard), std::pair(1, 1));
    adapter = nullptr;
    goods.Edit();
    goods.Post();
    EXPECT_EQ(std::pair(own, heard), std::pair(2, 1));
    connection = {};

    // The object goes first, the sink and a field adapter still there.
    auto* set = new TStaticSet;
    set->AddField<TStringField>(u"Name"_s);
    set->Open();
    adapter = AdapterAs<IStaticSet>(set);
    const Ref<IField> field = adapter->Fields(0);
    TEventConnection second(adapter, IDataSetEvents::Iid, sink);
    const TEventConnection fieldSink(field, IFieldEvents::Iid, MakeRef<TEventSink>());
    delete set;
    EXPECT_EQ(ErrorOf([&] { adapter->Append(); }), NilObjectMessage);
    second = {};
    adapter = nullptr;
    EXPECT_EQ(field->ClassName(), u"");
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

class TViewerStandIn : public Implements<TComObject, IUlxShow> {
public:
    static inline QStringList shown;

    void Show(const Ref<IUnknown>& object) override {
        const Ref<IVCLObject> adapter = As<IVCLObject>(object);
        shown << (adapter ? adapter->ClassName() : u"?"_s);
    }
    bool IsEqual(const Ref<IUnknown>&, const Ref<IUnknown>&) override { return false; }
    void ShowDifferences(const Ref<IUnknown>&, const Ref<IUnknown>&, int) override {}
    bool IsEqualExcept(const Ref<IUnknown>&, const Ref<IUnknown>&, const QString&) override {
        return false;
    }
    void ShowDifferencesExcept(const Ref<IUnknown>&, const Ref<IUnknown>&, int,
                               const QString&) override {}
};

TEST(ShowComponentInDebugViewer, ShowsTheAdapterOfTheComponent) {
    const TClassOverride viewer(FactoryOf<TViewerStandIn>(CLASS_UlxShow));
    TStaticSet set;
    auto& field = set.AddField<TStringField>(u"Name"_s);
    ShowComponentInDebugViewer(&set);
    ShowComponentInDebugViewer(&field);
    ShowComponentInDebugViewer(nullptr);
    EXPECT_EQ(TViewerStandIn::shown, QStringList({u"TStaticSet"_s, u"TStringField"_s}));
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST(ObjectAdapter, OwnedComponentsByNameOrPosition) {
    QObject form;
    for (const QString name : {"ssA", "ssB", "-1"})
        (new TStaticSet(&form))->setObjectName(name);
    const Ref<IVCLObject> adapter = AdapterAs<IVCLObject>(&form);
    EXPECT_EQ(adapter->Component(u"ssb"_s)->GetProperty(u"Name"_s).ToString(), u"ssB");
    EXPECT_EQ(adapter->Component(u"0"_s)->GetProperty(u"Name"_s).ToString(), u"ssA");
    EXPECT_EQ(adapter->Component(u"-1"_s)->GetProperty(u"Name"_s).ToString(), u"-1");
    EXPECT_EQ(adapter->Component(u"3"_s), nullptr);

    const Ref<IStaticSet> fresh = As<IStaticSet>(adapter->Component(u"ssA"_s)->CreateNew({}));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->ClassName(), u"TStaticSet");
    EXPECT_EQ(static_cast<QObject*>(fresh->Wrapped())->parent(), nullptr);
}

TEST(ObjectAdapter, XMLFilesHoldAnElementNamedAfterTheClass) {
    TStaticSet set;
    set.AddField<TStringField>(u"Name"_s);
    set.Open();
    set.AppendRecord({u"Яблоко"});
    const Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&set);
    const QString path = TempPath(u"набор.xml"_s);
    adapter->SaveToXML(path, 0);
    const QString nested = WriteTempFile(
        u"вложенный.xml"_s, "<Root><Other/><Box>" +
                                ReadFile(path).mid(ReadFile(path).indexOf("<TStaticSet")) +
                                "</Box></Root>");

    TStaticSet copy;
    AdapterAs<IStaticSet>(&copy)->LoadFromXML(nested, xrRebuildFields);
    EXPECT_EQ(ListField(copy, u"Name"_s, u","_s), u"Яблоко");

    const QString other = WriteTempFile(u"другой.xml"_s, "<Root><TDataSet/></Root>");
    EXPECT_THAT(ErrorOf([&] { adapter->LoadFromXML(other, 0); }),
                HasText(u"Элемент с именем TStaticSet не найден."));
    EXPECT_THAT(ErrorOf([&] { adapter->LoadFromXML(WriteTempFile(u"плохой.xml"_s, "<a>"), 0); }),
                HasText(u"Ошибка при загрузке XML. "));
    TParams params;
    const QString list = WriteTempFile(u"список.xml"_s, "<TParams/>");
    EXPECT_THAT(ErrorOf([&] { AdapterAs<IVCLObject>(&params)->LoadFromXML(list, 0); }),
                HasText(u"Метод не реализован"));
}

} // namespace
} // namespace tessara::test
