#include "framework/adapters/Adapters.h"
#include "platform/api/ReportColumns.h"
#include "platform/com/Activation.h"
#include "platform/com/Counter.h"
#include "platform/com/Members.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/report/Report.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"
#include "viewer/ShowDispatch.h"
#include "viewer/ShowVariables.h"
#include "viewer/UlxShow.h"
#include "viewer/model/CollectionPath.h"
#include "viewer/model/ViewerText.h"

#include <QTabWidget>

namespace tessara::viewer {
namespace {

using test::Find;
using test::Press;

class IProbe : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{0C6B2E50-4A7D-4E19-9B3F-2D5A8C71E604}";
    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IProbe>({
            Property(1, u"Weight", &IProbe::Weight),
            Property(2, u"Broken", &IProbe::Broken),
            Property(3, u"Item", &IProbe::Item, u"Index"),
            Method(4, u"Reset", &IProbe::Reset),
        });
        return table;
    }
    virtual double Weight() = 0;
    virtual QString Broken() = 0;
    virtual QString Item(int index) = 0;
    virtual void Reset() = 0;
};

class TProbe : public TAutoObject<IProbe> {
public:
    double Weight() override { return 12.5; }
    QString Broken() override { throw Exception(u"Нет данных"_s); }
    QString Item(int index) override { return QString::number(index * 2); }
    void Reset() override {}
};

/// A collection shown in the collection viewer, as a script would hand it over.
class ObjectViewersTest : public test::WindowTest {
protected:
    /// Collections that hold themselves are freed once their cycles are broken.
    ~ObjectViewersTest() override { collection->Clear(); }

    const TProperty& RowOf(const TfShowVafiables& window, const QString& key) {
        return window.Inspector().PropByTab(key);
    }

    Ref<IVariables> collection = report::NewVariables();
    test::TSandbox sandbox;
};

TEST_F(ObjectViewersTest, NamesSortIgnoringCaseAndTheRecursionStops) {
    const Ref<IVariables> nested = report::NewVariables();
    collection->SetValue(u"b"_s, 1234.56);
    collection->SetValue(u"A"_s, 12.345);
    collection->SetValue(u"self"_s, collection);
    collection->SetValue(u"inner"_s, nested);
    nested->SetValue(u"outer"_s, collection);
    nested->SetValue(u"again"_s, nested);
    nested->SetValue(u"list"_s, Variant::Array({1, 2}));
    TfShowVafiables window;
    window.Fill(collection);
    QStringList names;
    for (const TProperty* row : window.Inspector().Properties())
        names.append(row->Tab() + u'=' + row->Value());
    EXPECT_EQ(names, (QStringList{u"A=12,35"_s, u"b=1234,56"_s, u"inner=[Коллекция]"_s,
                                  u"inner.again=[Коллекция] (рекурсия)"_s, u"inner.list=[1,2]"_s,
                                  u"inner.outer=[Коллекция] (рекурсия)"_s,
                                  u"self=[Коллекция] (рекурсия)"_s}));
    nested->Clear();
}

TEST_F(ObjectViewersTest, TypingOverAPlainValueWritesItsOwnEntryAndCollectionsTakeNone) {
    const Ref<IVariables> nested = report::NewVariables();
    collection->SetValue(u"a.b"_s, u"top"_s);
    collection->SetValue(u"a"_s, nested);
    nested->SetValue(u"b"_s, u"inner"_s);
    TfShowVafiables window;
    window.Fill(collection);
    window.show();
    const QList<TProperty*>& rows = window.Inspector().Properties();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(window.PathOf(*rows[1]), (QStringList{u"a"_s, u"b"_s}));
    test::Row(window.Inspector(), rows[1]->Tab()).Enter(u"5");
    EXPECT_EQ(nested->Value(u"b"_s), Variant(u"5"));
    EXPECT_EQ(collection->Value(u"a.b"_s), Variant(u"top"));
    EXPECT_FALSE(rows[0]->AcceptsTyping());
    EXPECT_TRUE(collection->Value(u"a"_s).IsObject());
}

TEST_F(ObjectViewersTest, AnObjectOpensInTheObjectViewerFilledAnewEachTime) {
    TStaticSet data;
    data.AddField(u"NAME"_s, TFieldType::String, 20);
    data.Open();
    const Ref<IAbstractDataSet> set = GetDataSetAdapter(nullptr, &data, 0);
    collection->SetValue(u"probe"_s, MakeRef<TProbe>());
    collection->SetValue(u"field"_s, set->Fields(0));
    collection->SetValue(u"none"_s, Variant::Unknown(nullptr));
    TfShowVafiables window;
    window.Fill(collection);
    EXPECT_EQ(RowOf(window, u"none"_s).Value(), u"[nil]");
    EXPECT_EQ(RowOf(window, u"field"_s).Value(), u"[IDispatch]");
    EXPECT_EQ(DescribeObject(CreateObject(CLSID_TableInfo)), u"[Раскладка]");

    int shown = 0;
    dialogs.Handle([&](QWidget& viewer) {
        EXPECT_EQ(viewer.windowTitle(), u"Объект IField");
        ++shown;
        Press(viewer, u"Escape");
    });
    window.show();
    test::Row(window.Inspector(), u"field").ClickEllipsis();
    dialogs.Handle([&](QWidget& viewer) {
        EXPECT_EQ(viewer.windowTitle(), u"Объект IProbe");
        const auto& properties = Find<TObjectInspector>(viewer, u"oiProperties");
        EXPECT_FALSE(properties.FindProp(u"FieldName"_s));
        ++shown;
        Press(viewer, u"Escape");
    });
    test::Row(window.Inspector(), u"probe").ClickEllipsis();
    EXPECT_EQ(shown, 2);
}

TEST_F(ObjectViewersTest, TheObjectViewerListsValuesTypesAndFailures) {
    TfShowDispatch window;
    window.Fill(MakeRef<TProbe>());
    TObjectInspector& properties = window.Properties();
    EXPECT_EQ(properties.PropByTab(u"Weight"_s).Name(), u"Weight: Float");
    EXPECT_EQ(properties.PropByTab(u"Weight"_s).Value(), u"12,5");
    const TProperty& broken = properties.PropByTab(u"Broken"_s);
    EXPECT_EQ(broken.Value(), u"Нет данных");
    EXPECT_EQ(broken.ValueColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(properties.PropByTab(u"Item"_s).Name(), u"Item[Index: Integer]: String");
    EXPECT_EQ(window.Methods().Properties().size(), 1);

    window.show();
    dialogs.Enter(u"21"_s).Handle([](QWidget& shown) {
        EXPECT_EQ(shown.findChildren<QWidget*>().isEmpty(), false);
        Press(shown, u"Escape");
    });
    test::Row(properties, u"Item").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
}

// An object of another process shows its members and their values as one of this process does.
TEST_F(ObjectViewersTest, TheObjectViewerListsAnObjectOfAnotherProcess) {
    const Ref<test::ICounter> counter = CreateObject<test::ICounter>(test::CLASS_ServerCounter);
    ASSERT_TRUE(counter);
    counter->SetValue(41);
    TfShowDispatch window;
    window.Fill(counter);
    EXPECT_EQ(window.windowTitle(), u"Объект ICounter");
    TObjectInspector& properties = window.Properties();
    EXPECT_EQ(properties.PropByTab(u"Value"_s).Name(), u"Value: Integer");
    EXPECT_EQ(properties.PropByTab(u"Value"_s).Value(), u"41");
    EXPECT_EQ(properties.PropByTab(u"Items"_s).Name(), u"Items[Name: String]: Variant");
    EXPECT_GE(window.Methods().Properties().size(), 4);
}

TEST_F(ObjectViewersTest, TheViewerObjectOpensTheFirstKindTheObjectHas) {
    // The installed plug-in serves the class.
    const Ref<IUlxShow> viewer = CreateObject<IUlxShow>(CLASS_UlxShow);
    ASSERT_TRUE(viewer);
    viewer->Show(nullptr);
    viewer->Show(MakeRef<TInterfacedObject<IUnknown>>());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // A collection is also an automation object, and opens as a collection.
    dialogs.Handle([](QWidget& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Коллекция");
        Press(shown, u"Escape");
    });
    viewer->Show(collection);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(viewer->IsEqual(collection, collection));
    EXPECT_TRUE(viewer->IsEqual(nullptr, nullptr));
    // Neither gives a table: both compare as empty data sets.
    EXPECT_TRUE(viewer->IsEqual(collection, nullptr));
}

TEST(ViewerTextTest, ValuesHaveTheirTexts) {
    QString text = u"x"_s;
    EXPECT_FALSE(VariantToText(Variant::Array({1}), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(VariantToTextDef(Variant::Null(), u"нет"_s), u"нет");
    EXPECT_EQ(PlainValueText(1234.5), u"1234,50");
    EXPECT_EQ(PlainValueText(Variant::Array({1, u"a"_s})), u"[1,a]");
    EXPECT_TRUE(IsInTexts(u"поле"_s, {u"ПОЛЕ"_s}));
    EXPECT_EQ(HyperTextLines(QByteArray::fromHex("0500020107000000")),
              u"Алгоритм: 5 МетаАлгоритм: 2 Id: 7\r\n");
    EXPECT_EQ(HyperTextLines(QByteArray::fromHex("050002000700000001")),
              u"Алгоритм: 5 Секция: 2 Id: 7 \r\n");
}

TEST(CollectionPathTest, APathNamesEntriesByTheirOwnNames) {
    const Ref<IVariables> root = report::NewVariables();
    const Ref<IVariables> inner = report::NewVariables();
    root->SetValue(u"x.y"_s, 1);
    root->SetValue(u"x"_s, inner);
    SetPathValue(root, {u"x"_s, u"y"_s}, 2);
    EXPECT_EQ(GetPathValue(root, {u"x.y"_s}), Variant(1));
    EXPECT_EQ(inner->Value(u"y"_s), Variant(2));
    EXPECT_THROW(SetPathValue(root, {u"x.y"_s, u"z"_s}, 3), Exception);
}

} // namespace
} // namespace tessara::viewer
