#include "platform/com/LocalServer.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Counter.h"
#include "platform/com/remote/Connection.h"
#include "support/WindowTest.h"

#include <QDir>

#include <csignal>
#include <set>
#include <unistd.h>

namespace tessara::test {
namespace {

bool EndsSoon(int process) {
    return WaitFor([process] {
        QFile status(u"/proc/%1/status"_s.arg(process));
        return !status.open(QFile::ReadOnly) || status.readAll().contains("zombie");
    });
}

class LocalServerTest : public testing::Test {
protected:
    Ref<ICounter> counter = CreateObject<ICounter>(CLASS_ServerCounter);
    const int server = ThreadIdOf(counter);
};

TEST_F(LocalServerTest, EachClientHasAProcessThatEndsWithTheLastRelease) {
    const auto other = CreateObject<ICounter>(CLASS_ServerCounter);
    EXPECT_THAT(ThreadIdOf(other), testing::Not(testing::AnyOf(server, CurrentThreadId())));

    Ref<IUnknown> last = As<IConnectionPointContainer>(counter);
    counter = nullptr;
    EXPECT_EQ(Require<ICounter>(last)->Add(2), 2);
    last = nullptr;
    EXPECT_TRUE(EndsSoon(server));
    EXPECT_EQ(other->Value(), 0);
}

// The server answers calls that follow each other closely straight from its socket; events,
// errors and posts must keep their places among them, and the last release must still end it.
TEST_F(LocalServerTest, CallsInQuickSuccessionKeepTheirOrderAndTheServerStillEnds) {
    std::vector<int> changes;
    const TEventConnection connection = Listen(counter, [&](int value, bool& accept) {
        changes.push_back(value);
        accept = true;
    });
    std::vector<int> codes;
    TPeerListener listener;
    listener.OnMessage = [&](const TThreadMessage& message) { codes.push_back(message.code); };
    for (int round = 1; round <= 300; ++round) {
        ASSERT_EQ(counter->Add(1), 2 * round - 1);
        counter->PostTo(CurrentThreadId(), 1);
        EXPECT_THROW(counter->SetValue(-1), Exception);
        counter->SetValue(2 * round);
    }
    EXPECT_EQ(changes.size(), 300u);
    EXPECT_EQ(changes.back(), 600);
    EXPECT_TRUE(WaitFor([&] { return codes.size() == 300; }));
    counter = nullptr;
    EXPECT_TRUE(EndsSoon(server));
}

/// The processes of this user that run `program`.
std::set<int> ProcessesOf(const QString& program) {
    std::set<int> found;
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile line(u"/proc/"_s + pid + u"/cmdline"_s);
        if (line.open(QFile::ReadOnly) &&
            line.readAll().split('\0').value(0) == QFile::encodeName(program))
            found.insert(pid.toInt());
    }
    return found;
}

TEST_F(LocalServerTest, AProgramStartedAheadIsRunningAndServesTheNextObjectOnly) {
    const QString program = FindClassEntry(CLASS_ServerCounter)->file;
    const std::set<int> before = ProcessesOf(program);
    StartServerOf(CLASS_ServerCounter);
    StartServerOf(CLASS_ServerCounter);
    int ahead = 0;
    EXPECT_TRUE(WaitFor([&] {
        for (const int process : ProcessesOf(program)) {
            if (!before.contains(process))
                ahead = process;
        }
        return ahead != 0;
    })) << "the program runs before anything is asked of it";
    const auto early = CreateObject<ICounter>(CLASS_ServerCounter);
    const auto later = CreateObject<ICounter>(CLASS_ServerCounter);
    EXPECT_EQ(ThreadIdOf(early), ahead);
    EXPECT_THAT(ThreadIdOf(later), testing::Not(testing::AnyOf(ahead, server)));
    EXPECT_EQ(early->Add(2), 2);
}

TEST_F(LocalServerTest, ValuesReferencesAndErrorsTravel) {
    const Variant values[] = {
        {},
        Variant::Null(),
        true,
        -7,
        qint64(1) << 40,
        2.5,
        Variant::Date(45000.5),
        Variant::Currency(1.25),
        Variant(3).Cast(VarType::Byte),
        u"Ёж €",
        QString(5000, u'ж'), // outgrows the room that each end keeps for what it sends
        Ref<IDispatch>(),
        QByteArray(3 << 20, 'x'),
        Variant::Array({1, Variant::Array({u"a"})}, -1),
        Variant::Array({1, u"б", 3.5, Variant::Null()}, {{0, 2}, {-1, 2}}),
    };
    for (const Variant& value : values) {
        counter->SetItem(u"a"_s, value);
        const Variant back = CallByName(*counter, u"Items"_s, {u"a"});
        EXPECT_TRUE(back == value && back.Type() == value.Type()) << int(value.Type());
    }
    QString text = u"n="_s;
    int length = 0;
    counter->Describe(text, length);
    EXPECT_TRUE(text == u"n=0" && length == 3);
    EXPECT_EQ(ErrorOf([&] { counter->SetValue(-1); }), u"Значение меньше нуля");
    EXPECT_FALSE(counter->FindMember(u"Nope"_s));
}

// The viewer of script objects lists the members of an object of another process as it does those
// of one in the process: names, kinds, types and parameters come over the link, asked once.
TEST_F(LocalServerTest, TheMemberTableTravelsOnce) {
    const TInterfaceInfo* remote = counter->TypeInfo();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(counter->TypeInfo(), remote);
    const TInterfaceInfo& local = ICounter::Members();
    EXPECT_EQ(remote->Name(), u"ICounter");
    EXPECT_EQ(remote->Iid(), ICounter::Iid);
    ASSERT_EQ(remote->Members().size(), local.Members().size());
    for (size_t i = 0; i < local.Members().size(); ++i) {
        const TMember& mine = local.Members()[i];
        const TMember& theirs = remote->Members()[i];
        EXPECT_TRUE(theirs.id == mine.id && theirs.name == mine.name && theirs.kind == mine.kind &&
                    theirs.result.kind == mine.result.kind)
            << mine.name.toStdString();
        ASSERT_EQ(theirs.parameters.size(), mine.parameters.size()) << mine.name.toStdString();
        for (size_t p = 0; p < mine.parameters.size(); ++p) {
            EXPECT_EQ(theirs.parameters[p].name, mine.parameters[p].name);
            EXPECT_EQ(theirs.parameters[p].out, mine.parameters[p].out);
            EXPECT_EQ(theirs.parameters[p].type.optional, mine.parameters[p].type.optional);
            EXPECT_EQ(InterfaceTypeName(theirs.parameters[p].type),
                      InterfaceTypeName(mine.parameters[p].type));
        }
    }
    EXPECT_EQ(remote->FindMember(u"value"_s), 1);
    // A description cannot call: its calls go over the link.
    EXPECT_THROW(remote->Invoke(*counter, 1, InvokeKind::Get, {}), Exception);
    EXPECT_EQ(CallByName(*counter, u"Value"_s).ToInt(), 0);
}

TEST_F(LocalServerTest, EventHandlerCallsBackAndGetsItsStreamRewritten) {
    const Ref<IStream> stream = MakeStream("a longer old content");
    counter->SetValue(12);
    const TEventConnection connection = Listen(counter, [&](int value, bool& accept) {
        counter->Save(stream);
        accept = value != 13;
    });
    counter->SetValue(13);
    EXPECT_EQ(stream->Data().Bytes(), "12");
    EXPECT_EQ(stream->Data().Position(), 2);
    EXPECT_EQ(counter->Value(), 12);
}

TEST_F(LocalServerTest, ACallThatComesDuringAWaitKnowsThatItInterruptsOne) {
    bool waitingInside = false;
    const TEventConnection connection = Listen(counter, [&](int, bool& accept) {
        waitingInside = WaitingForPeer();
        accept = true;
    });
    EXPECT_FALSE(WaitingForPeer());
    counter->SetValue(3);
    EXPECT_TRUE(waitingInside);
    EXPECT_FALSE(WaitingForPeer());
}

TEST_F(LocalServerTest, ObjectsKeepTheirIdentityAndAreHeldUntilLetGo) {
    const auto ours = MakeRef<TCounter>();
    counter->SetItem(u"a"_s, ours);
    counter->SetItem(u"b"_s, ours);
    counter->SetItem(u"a"_s, counter);
    EXPECT_EQ(counter->Item(u"b"_s).ToObject(), Ref<IUnknown>(ours));
    EXPECT_EQ(As<ICounter>(counter->Item(u"a"_s).ToObject()), counter);

    counter->SetItem(u"a"_s, {});
    counter->SetItem(u"b"_s, {});
    EXPECT_TRUE(WaitFor([&] { return ours->RefCount() == 1; }));
}

TEST_F(LocalServerTest, PostsArriveInOrderAndNotInsideALongCall) {
    std::vector<int> codes;
    TPeerListener listener;
    listener.OnMessage = [&](const TThreadMessage& message) { codes.push_back(message.code); };
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });

    counter->PostTo(CurrentThreadId(), 5000);
    counter->SetInModalLoop(4, 600);
    EXPECT_TRUE(timerRan && codes.empty());
    EXPECT_EQ(counter->Value(), 4);
    ASSERT_TRUE(WaitFor([&] { return codes.size() == 5000; }));
    EXPECT_TRUE(std::ranges::is_sorted(codes));
    EXPECT_FALSE(PostThreadMessage(1, {}));
}

TEST_F(LocalServerTest, ServerKilledInsideACallIsAnErrorAndARelease) {
    int lost = 0;
    TPeerListener listener;
    listener.OnPeerLost = [&](int threadId) { lost = threadId; };
    const auto ours = MakeRef<TCounter>();
    counter->SetItem(u"a"_s, ours);

    QTimer::singleShot(0, [this] { kill(server, SIGKILL); });
    EXPECT_THAT(ErrorOf([&] { counter->SetInModalLoop(1, 3'600'000); }), HasText(u"потеряна"));
    EXPECT_EQ(ours->RefCount(), 1);
    EXPECT_TRUE(IsPeerLost(counter));
    EXPECT_THROW(counter->Value(), Exception);
    EXPECT_TRUE(WaitFor([&] { return lost == server; }));
}

TEST_F(LocalServerTest, ServerEndsWhenItsClientVanishesInsideAnEvent) {
    const TEventConnection connection =
        Listen(counter, [](int, bool&) { remote::TConnection::All().back()->Close(); });
    EXPECT_THROW(counter->SetValue(1), Exception);
    EXPECT_TRUE(EndsSoon(server));
}

TEST_F(LocalServerTest, BadMessageClosesOnlyItsOwnConnection) {
    const char* const frames[] = {
        "ffffffff",                                       // oversized
        "00000000",                                       // empty
        "09000000 63 00000000 00000000",                  // unknown type
        "09000000 03 07000000 00000000",                  // a reply to nothing
        "09000000 00 00000000 ffffff7f",                  // more values than bytes
        "10000000 08 01000000 01000000 0d00 04 09000000", // an object that was never given out
    };
    for (const char* frame : frames) {
        auto [ours, theirs] = remote::TSocket::Pair();
        const auto connection = remote::TConnection::Open(std::move(ours));
        const QByteArray bytes = QByteArray::fromHex(frame);
        ASSERT_EQ(write(theirs.Descriptor(), bytes.data(), bytes.size()), bytes.size());
        EXPECT_TRUE(WaitFor([&] { return !connection->IsOpen(); })) << frame;
    }
    EXPECT_EQ(counter->Add(1), 1);
}

class PublishedClassTest : public testing::Test {
protected:
    void SetUp() override {
        process.start(FindClassEntry(CLASS_ServerCounter)->file, {u"/automation"_s});
        ASSERT_TRUE(WaitFor([this] { return QFile::exists(path); }));
        QTest::qWait(50);
    }

    void ExpectOneClientServed() {
        EXPECT_EQ(ThreadIdOf(CreateObject(CLASS_ServerCounter)), process.processId());
        EXPECT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(path));
    }

    QProcess process;
    const QString path = remote::PublishedClassPath(CLASS_ServerCounter);
};

TEST_F(PublishedClassTest, ServesOneClientFromAPrivateFolder) {
    const QString folder = QFileInfo(path).path();
    EXPECT_FALSE(QFile::permissions(folder) & (QFile::ExeGroup | QFile::ExeOther));
    ExpectOneClientServed();

    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther);
    EXPECT_THAT(ErrorOf([&] { remote::TSocket::Listen(path); }), HasText(u"другим пользователям"));
}

TEST_F(PublishedClassTest, AnotherUserIsTurnedAwayEvenIfTheFilesAreOpenedUp) {
    if (geteuid() != 0) {
        ExpectOneClientServed();
        GTEST_SKIP() << "only root can act as another user";
    }
    for (QString step = path; step != QDir::tempPath(); step = QFileInfo(step).path())
        QFile::setPermissions(step, QFile::Permissions(0x7777));
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(seteuid(nobody), 0);
    const bool connected = static_cast<bool>(remote::TSocket::Connect(path));
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_FALSE(connected);
    // Had the server taken that connection, it would have no other for us.
    ExpectOneClientServed();
}

TEST(StartFileArgumentTest, SkipsEveryServerSwitchInAnyCaseAndTakesTheFirstFile) {
    const QString classSwitch = u"-CLSID:"_s + CLASS_ServerCounter.ToString();
    EXPECT_EQ(StartFileArgument({u"-Embedding"_s, u" /tmp/a.xlc "_s, u"b.xlc"_s}), u"/tmp/a.xlc"_s);
    EXPECT_EQ(StartFileArgument({u"/automation"_s, classSwitch, u"c.cll"_s}), u"c.cll"_s);
    EXPECT_EQ(StartFileArgument({u"-REGSERVER"_s, u"-unregserver"_s}), QString());
    EXPECT_EQ(StartFileArgument({}), QString());
}

} // namespace
} // namespace tessara::test
