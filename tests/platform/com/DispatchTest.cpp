#include "platform/com/Counter.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class INamedCounter : public Extends<ICounter> {
public:
    static constexpr Guid Iid = "{5B0D7E10-1A2B-4C3D-8E4F-000000000003}";
    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<INamedCounter>({
            Property(20, u"Имя", &INamedCounter::Name),
            Method(21, u"Twin", &INamedCounter::Twin),
        });
        return table;
    }

    virtual QString Name() const = 0;
    virtual Ref<ICounter> Twin() = 0;
};

class TNamedCounter : public Automates<TCounter, INamedCounter> {
public:
    QString Name() const override { return u"счёт"_s; }
    Ref<ICounter> Twin() override { return this; }
    using TCounter::AddConnectionPoint;
};

TEST(DispatchTest, CallsOwnAndInheritedMembersByNameAndNumber) {
    const Ref<IDispatch> counter = MakeRef<TNamedCounter>();
    PutByName(*counter, u"value"_s, u"40");
    EXPECT_EQ(CallByName(*counter, u"Add"_s), Variant(41));
    EXPECT_EQ(CallByName(*counter, u"Add"_s, {2.0}), Variant(43));
    EXPECT_EQ(CallByName(*counter, u"ИМЯ"_s), Variant(u"счёт"));
    EXPECT_EQ(CallByName(*counter, u"Twin"_s).ToObject(), Ref<IUnknown>(counter));

    PutByName(*counter, u"Items"_s, 7, {u"a"});
    Variant index[] = {u"a"};
    EXPECT_EQ(counter->Invoke(DispIdValue, InvokeKind::Get, index), Variant(7));

    Variant arguments[] = {u"n=", u"ignored, being out"};
    counter->Invoke(3, InvokeKind::Method, arguments);
    EXPECT_THAT(arguments, testing::ElementsAre(Variant(u"n=43"), Variant(4)));
}

TEST(DispatchTest, WrongCallsSayWhatIsWrong) {
    const auto counter = MakeRef<TNamedCounter>();
    EXPECT_THAT(ErrorOf([&] { CallByName(*counter, u"Nope"_s); }), HasText(u"\"Nope\""));
    EXPECT_THAT(ErrorOf([&] { PutByName(*counter, u"Имя"_s, 1); }), HasText(u"только для чтения"));
    EXPECT_THAT(ErrorOf([&] { CallByName(*counter, u"Add"_s, {1, 2}); }), HasText(u"число парам"));
    EXPECT_THAT(ErrorOf([&] { CallByName(*counter, u"Items"_s); }), HasText(u"число парам"));
    EXPECT_THROW(CallByName(*counter, u"Add"_s, {u"x"}), EConvertError);
    EXPECT_THROW(CallByName(*counter, u"Save"_s, {counter}), Exception);
    EXPECT_THROW(counter->Invoke(99, InvokeKind::Method, {}), Exception);
}

TEST(DispatchTest, TableDescribesTheInterface) {
    using enum TTypeDesc::Kind;
    const TInterfaceInfo& info = *MakeRef<TNamedCounter>()->TypeInfo();
    EXPECT_EQ(info.Name(), u"INamedCounter");

    const TMember& put = *info.Find(DispIdValue, InvokeKind::Put);
    ASSERT_EQ(put.parameters.size(), 2);
    EXPECT_EQ(put.parameters[0].name + u' ' + put.parameters[1].name, u"Name Value");
    EXPECT_EQ(put.parameters[0].type.kind, String);

    const TParameter& length = info.Find(3, InvokeKind::Method)->parameters[1];
    EXPECT_TRUE(length.name == u"Length" && length.out && length.type.byReference);

    const TTypeDesc& twin = info.Members().back().result;
    EXPECT_EQ(twin.kind, DispatchInterface);
    EXPECT_EQ(TypeName(*twin.interface), u"ICounter");
}

TEST(EventsTest, SinglePointTakesOneSinkAtATime) {
    const auto counter = MakeRef<TCounter>();
    TEventConnection connection = Listen(counter, [](int, bool& accept) { accept = false; });
    counter->SetValue(5);
    EXPECT_EQ(counter->Value(), 0);
    EXPECT_THAT(ErrorOf([&] { Listen(counter, {}); }), HasText(u"уже подключён"));

    connection = {};
    connection = Listen(counter, [&](int, bool&) { connection = {}; });
    counter->SetValue(5);
    EXPECT_EQ(counter->Value(), 5);
}

TEST(EventsTest, FurtherPointsAreListedAndTellOfTheirSinksWhileTheSourceLives) {
    auto counter = MakeRef<TNamedCounter>();
    QString log;
    TConnectionPoint& point = counter->AddConnectionPoint(
        INamedCounter::Members(), SinkCount::Many,
        [&](const Ref<IDispatch>&, bool connected) { log += connected ? u'+' : u'-'; });
    ASSERT_EQ(counter->ConnectionPointCount(), 2);
    EXPECT_EQ(counter->ConnectionPointAt(1)->FindEvent(u"twin"_s), 21);

    const auto sink = MakeRef<TEventSink>();
    sink->On(20, [&](std::span<Variant>) { return log += u'!'; });
    const TEventConnection lasting(counter, INamedCounter::Iid, sink);
    {
        const TEventConnection brief(counter, INamedCounter::Iid, sink);
        EXPECT_EQ(point.Fire(&INamedCounter::Name), u"++!!");
    }
    counter = nullptr;
    EXPECT_EQ(log, u"++!!-");
    EXPECT_EQ(sink->RefCount(), 1);
}

} // namespace
} // namespace tessara::test
