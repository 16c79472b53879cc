#include "platform/api/UlxDebugStreams.h"
#include "platform/api/UlxDebugger.h"
#include "platform/com/Activation.h"
#include "platform/com/Peers.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

/// The debugger in a process of its own, as a script host drives it.
TEST(DebuggerProcess, EveryKindOfArgumentCrossesToTheDebugger) {
    const auto debugger = CreateObject<IUlxDebugger>(CLSID_UlxDebugger);
    EXPECT_NE(ThreadIdOf(debugger), CurrentThreadId());
    debugger->ResetControl(CurrentThreadId());

    const Ref<IStream> lines = MakeStream();
    debugstream::WriteProgramLinesForReading(lines->Data(), {{1, u"начало"_s}, {3, u"конец."_s}});
    debugger->OpenProgram(4, u"Пример"_s, lines, false);
    EXPECT_TRUE(debugger->ProgramIsOpen(4));
    EXPECT_EQ(debugger->GetProgramTitle(4), u"Пример");
    EXPECT_EQ(debugger->GetBreaks(4).Items().at(1).ToInt(), 3);

    // Streams come back filled, out arguments set.
    const Ref<IStream> saved = MakeStream();
    debugger->SaveProgram(4, saved);
    EXPECT_EQ(debugstream::ReadSavedProgramLines(saved->Data()).size(), 2);
    QString before = u"старое"_s;
    QString word;
    debugger->ProgramTextState(4, before, word);
    EXPECT_EQ(before, u"");
    EXPECT_EQ(ErrorOf([&] { debugger->SaveProgram(5, saved); }), u"Редактор не найден (ID=5)");
    EXPECT_FALSE(debugger->GetCommandData());

    debugger->SetBreaks(4, 0, true);
    EXPECT_TRUE(debugger->Breaks(4, 0));
    debugger->CloseProgram(4);
    EXPECT_FALSE(debugger->ProgramIsOpen(4));
}

} // namespace
} // namespace tessara::test
