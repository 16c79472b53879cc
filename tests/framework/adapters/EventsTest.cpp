// Events relayed to sinks, the stream interfaces and the record helpers.

#include "framework/adapters/Adapters.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class EventsTest : public testing::Test {
protected:
    EventsTest() {
        name.SetSize(10);
        set.Open();
        set.AppendRecord({u"Яблоко", 1});
        set.First();
    }

    TStaticSet set;
    TField& name = set.AddField<TStringField>(u"Name"_s);
    TField& number = set.AddField<TIntegerField>(u"Number"_s);
    Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&set);
    Ref<TEventSink> sink = MakeRef<TEventSink>();
};

TEST_F(EventsTest, FieldTextPassesThroughTheSinkAfterTheFieldsOwnHandler) {
    name.OnGetText = [](QString& text, bool) { text = text.toUpper(); };
    sink->On(1, [](std::span<Variant> arguments) {
        arguments[1] = u"«"_s + arguments[1].ToString() + u"»"_s;
        return Variant();
    });
    const Ref<IField> field = adapter->FieldByName(u"Name"_s);
    {
        const TEventConnection connection(field, IFieldEvents::Iid, sink);
        EXPECT_EQ(field->DisplayText(), u"«ЯБЛОКО»");
    }
    EXPECT_EQ(field->DisplayText(), u"ЯБЛОКО");
}

TEST_F(EventsTest, AnEmptyNumberLetsTheSetNumberTheRecord) {
    set.SetNumberFields(u"Number"_s);
    std::optional<int> answer;
    sink->On(107, [&](std::span<Variant> arguments) {
        if (answer)
            arguments[1] = *answer;
        return Variant();
    });
    const TEventConnection connection(adapter, IStaticSetEvents::Iid, sink);
    adapter->Append();
    adapter->Post();
    EXPECT_EQ(number.AsInteger(), 2);
    answer = 100;
    adapter->Append();
    adapter->Post();
    EXPECT_EQ(number.AsInteger(), 100);
}

TEST_F(EventsTest, OperationsAndModifyQueriesReachTheSink) {
    QList<int> operations;
    sink->On(101, [&](std::span<Variant> arguments) {
        operations << arguments[1].ToInt();
        return Variant();
    });
    bool refuse = false;
    sink->On(110, [&](std::span<Variant> arguments) {
        arguments[1] = !refuse;
        return Variant();
    });
    const TEventConnection connection(adapter, IStaticSetEvents::Iid, sink);
    adapter->Edit();
    adapter->Cancel();
    EXPECT_TRUE(operations.contains(int(TOperation::Edit)));
    refuse = true;
    EXPECT_FALSE(set.CanModify());
    EXPECT_THROW(adapter->Edit(), Exception);
}

TEST_F(EventsTest, AFieldSavesItsBytesWithoutTheTrailingZeros) {
    const Ref<IStream> stream = MakeStream();
    adapter->Edit();
    name.SetAsString(u"abc"_s);
    As<IPersistStream>(adapter->FieldByName(u"Name"_s))->Save(stream, false);
    EXPECT_EQ(stream->Data().Bytes(), "abc");
    EXPECT_EQ(As<IPersistStream>(adapter->FieldByName(u"Name"_s))->GetSizeMax(), 3);
}

TEST_F(EventsTest, ASetSavesItselfForAnotherToPump) {
    TStaticSet copy;
    const Ref<IStaticSet> other = AdapterAs<IStaticSet>(&copy);
    other->CopyStructure(adapter);
    EXPECT_EQ(copy.Fields().Names(), QStringList({u"Name"_s, u"Number"_s}));
    copy.Open();
    const Ref<IStream> stream = MakeStream();
    As<IPersistStream>(adapter)->Save(stream, false);
    stream->Data().Seek(0);
    other->PumpData(stream, {});
    EXPECT_EQ(copy.RecordCount(), 1);
    As<IPersistStreamInit>(other)->InitNew();
    EXPECT_FALSE(copy.Active());

    TDataSet plain;
    const Ref<IAbstractDataSet> base = AdapterAs<IAbstractDataSet>(&plain);
    base->CopyStructure(adapter);
    EXPECT_TRUE(plain.Active());
    EXPECT_EQ(plain.FieldByName(u"Name"_s).Size(), 10);
    EXPECT_EQ(base->Params(), nullptr);
    EXPECT_EQ(base->SetParam(u"Year"_s, 2026, 1, 1), nullptr);
    EXPECT_EQ(adapter->SetParam(u"Year"_s, 2026, 1, 1)->AsInteger(), 2026);
}

TEST_F(EventsTest, TheRowPropertyListIsTheCurrentRecord) {
    const Ref<IPropList> row = RowPropList(adapter);
    Variant value;
    QString fieldName;
    ASSERT_TRUE(row->Item(1, &value, &fieldName));
    EXPECT_EQ(std::pair(fieldName, value.ToInt()), std::pair(u"Number"_s, 1));
    EXPECT_FALSE(row->Item(2, &value, nullptr));
    adapter->Edit();
    row->SetValue(0, u"Груша"_s);
    EXPECT_EQ(name.AsString(), u"Груша");

    TStaticSet empty;
    EXPECT_FALSE(RowPropList(AdapterAs<IStaticSet>(&empty))->Item(0, &value, nullptr));
}

} // namespace
} // namespace tessara::test
