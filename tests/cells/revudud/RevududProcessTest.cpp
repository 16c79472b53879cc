#include "cells/support/CellBuilding.h"
#include "platform/api/Revudud.h"
#include "platform/com/Events.h"
#include "platform/com/Peers.h"
#include "support/Processes.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/XServer.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace tessara::cells::test {
namespace {

using namespace tessara::test;

Ref<IStream> DocumentStream(const QString& first, const QString& second) {
    TCellDocument document;
    MakeGrid(document, 2, 2);
    SetText(At(document, 0, 0), first);
    SetText(At(document, 0, 1), second);
    return MakeStream(document.SaveToStream());
}

QString TextsOf(const Ref<IStream>& stream) {
    TCellDocument document;
    document.LoadFromStream(stream->Data().Bytes());
    return GetText(At(document, 0, 0)) + u'|' + GetText(At(document, 0, 1));
}

/// The editor in a process of its own, as another program drives it.
TEST(RevududProcess, DocumentsCrossWholeAndTheProcessEndsWithTheClient) {
    Ref<IRevudud> server = CreateObject<IRevudud>(CLSID_Revudud);
    const int process = ThreadIdOf(server);
    EXPECT_NE(process, CurrentThreadId());
    const Ref<IRevudud> other = CreateObject<IRevudud>(CLSID_Revudud);
    EXPECT_NE(ThreadIdOf(other), process);

    const int handle = server->CreateFromStream(DocumentStream(u"Счёт"_s, u"12,5"_s), u""_s);
    EXPECT_TRUE(server->RootValid(handle));
    EXPECT_FALSE(other->RootValid(handle));
    server->Show();
    const Ref<IStream> back = MakeStream("older and longer content than a document has");
    EXPECT_EQ(server->WriteDoc(back), handle);
    EXPECT_EQ(TextsOf(back), u"Счёт|12,5");

    // A file goes into a new window for a handle that names none, and out again without a
    // question.
    const QString path = TempPath(u"документ.cll"_s);
    {
        TCellDocument document;
        MakeGrid(document, 2, 2);
        SetText(At(document, 0, 1), u"из файла"_s);
        document.SaveToFile(path);
    }
    const int fromFile = server->LoadFromFile(-1, path);
    EXPECT_NE(fromFile, handle);
    EXPECT_TRUE(server->RootValid(fromFile));
    EXPECT_EQ(server->ReadDoc(DocumentStream(u"заново"_s, {}), u""_s), fromFile);
    EXPECT_TRUE(server->CloseRoot(fromFile));
    EXPECT_FALSE(server->RootValid(fromFile));
    EXPECT_FALSE(server->CloseRoot(fromFile));

    EXPECT_FALSE(
        ErrorOf([&] { server->CreateFromStream(MakeStream("не документ"), u""_s); }).isEmpty());
    EXPECT_FALSE(ErrorOf([&] { server->CreateFromFile(TempPath(u"нет.cll"_s)); }).isEmpty());
    server->CloseAll();
    EXPECT_FALSE(server->RootValid(handle));
    EXPECT_EQ(server->WriteDoc(MakeStream()), -1);

    server = nullptr;
    EXPECT_TRUE(EndsSoon(process));
    other->Awake();
}

TEST(RevududProcess, TheKeptServerIsReplacedWhenItNoLongerAnswers) {
    const Ref<IRevudud> first = tabells::GetTabellsServer();
    EXPECT_EQ(tabells::GetTabellsServer(), first);
    const int process = ThreadIdOf(first);
    ASSERT_EQ(::kill(process, SIGKILL), 0);
    EXPECT_TRUE(EndsSoon(process));
    const Ref<IRevudud> second = tabells::GetTabellsServer();
    EXPECT_NE(ThreadIdOf(second), process);
    second->Awake();
    tabells::ReleaseTabellsServer();
}

/// Starts the editor's process on that display, leaving this process's own settings as they were.
Ref<IRevudud> ServerOn(const QString& display) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray leaks = qgetenv("LSAN_OPTIONS");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display.toLatin1());
    // What the desktop bus library keeps until exit is not the editor's to free.
    const QString suppressions = WriteTempFile(u"x-leaks.txt"_s, "leak:libdbus\n");
    qputenv("LSAN_OPTIONS", "suppressions=" + QFile::encodeName(suppressions));
    const auto restore = qScopeGuard([&] {
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("DISPLAY", oldDisplay);
        qputenv("LSAN_OPTIONS", leaks);
    });
    return CreateObject<IRevudud>(CLSID_Revudud);
}

class TReadingSink : public TAutoObject<IRevududEvents> {
public:
    std::function<void()> onChange;
    void OnDocumentChange() override { onChange(); }
    void OnDocumentMouseUp(int, int, int, int) override {}
};

/// What a user types into the editor's window reaches the client as events, and the client
/// reads each edit back while its event is being told.
TEST(RevududUser, EachEditInTheEditorsWindowIsToldAndReadBack) {
    const TXServer x;
    if (x.Display().isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    Ref<IRevudud> server = ServerOn(x.Display());
    const int process = ThreadIdOf(server);
    TCellDocument document;
    MakeGrid(document, 2, 2);
    server->ReadDoc(MakeStream(document.SaveToStream()), {});
    server->Show();

    QStringList seen;
    const Ref<TReadingSink> sink = MakeRef<TReadingSink>();
    sink->onChange = [&] {
        const Ref<IStream> stream = MakeStream();
        server->WriteDoc(stream);
        TCellDocument copy;
        copy.LoadFromStream(stream->Data().Bytes());
        seen << GetText(At(copy, 0, 0)) + u'|' + GetText(At(copy, 0, 1));
    };
    TEventConnection connection{server, IRevududEvents::Iid, sink};

    QString window;
    ASSERT_TRUE(WaitFor([&] {
        window = x.Tool({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(process)})
                     .section(u'\n', 0, 0);
        return !window.isEmpty();
    }));
    x.Tool({u"windowfocus"_s, window});
    // The first cell is selected: a key starts its editor, and Tab commits and moves on.
    x.Tool({u"key"_s, u"5"_s, u"Tab"_s});
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 1; })) << "the first edit was not told";
    x.Tool({u"key"_s, u"6"_s, u"Tab"_s});
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; })) << "the second edit was not told";
    EXPECT_EQ(seen, (QStringList{u"5|"_s, u"5|6"_s}));

    connection = {};
    server = nullptr;
    EXPECT_TRUE(EndsSoon(process));
}

/// The client that the next test kills, in a process of its own: it shows a document in a Tabells
/// on the display that TESSARA_TEST_DISPLAY names, tells that Tabells's process and waits.
TEST(RevududUser, DISABLED_AClientThatWaitsToBeKilled) {
    const QByteArray display = qgetenv("TESSARA_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "started by the test of a killed client only";
    const Ref<IRevudud> server = ServerOn(QString::fromLatin1(display));
    TCellDocument document;
    MakeGrid(document, 2, 2);
    server->ReadDoc(MakeStream(document.SaveToStream()), {});
    server->Show();
    std::printf("Tabells: %d\n", ThreadIdOf(server));
    std::fflush(stdout);
    (void)WaitFor([] { return false; }, 60'000);
}

/// A client that dies while the user has changed its document in Tabells leaves Tabells on screen
/// with a word, and the document open there to be saved.
TEST(RevududUser, AClientKilledLeavesTheEditedDocumentOnScreenWithAWord) {
    const TXServer x;
    if (x.Display().isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TESSARA_TEST_DISPLAY"_s, x.Display());
    client.setProcessEnvironment(environment);
    client.start(QCoreApplication::applicationFilePath(),
                 {u"--gtest_filter=RevududUser.DISABLED_AClientThatWaitsToBeKilled"_s,
                  u"--gtest_also_run_disabled_tests"_s});
    int process = 0;
    ASSERT_TRUE(WaitFor([&] {
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line.startsWith("Tabells: "))
                process = line.mid(9).toInt();
        }
        return process != 0 || client.state() == QProcess::NotRunning;
    }));
    ASSERT_NE(process, 0) << client.readAllStandardError().toStdString();
    const auto end = qScopeGuard([&] {
        ::kill(process, SIGKILL);
        client.kill();
        client.waitForFinished();
    });
    QString window;
    ASSERT_TRUE(WaitFor([&] { return !(window = x.WindowOf(process)).isEmpty(); }));
    x.Tool({u"windowfocus"_s, window});
    x.Tool({u"key"_s, u"5"_s, u"Tab"_s});
    QTest::qWait(300);

    client.kill();
    client.waitForFinished();
    EXPECT_TRUE(WaitFor([&] { return x.TitlesOf(process).contains(u"Предупреждение"_s); }))
        << "Tabells does not say that its client is gone";
    EXPECT_FALSE(EndsSoon(process, 1'000)) << "Tabells ended with the edited document";
}

} // namespace
} // namespace tessara::cells::test
