#include "cells/support/CellBuilding.h"
#include "platform/api/Revudud.h"
#include "platform/com/Peers.h"
#include "support/WindowTest.h"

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

bool EndsSoon(int process) {
    return WaitFor([process] {
        QFile status(u"/proc/%1/status"_s.arg(process));
        return !status.open(QFile::ReadOnly) || status.readAll().contains("zombie");
    });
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

} // namespace
} // namespace tessara::cells::test
