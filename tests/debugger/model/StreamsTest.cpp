#include "platform/api/UlxDebugStreams.h"
#include "support/Sandbox.h"

namespace tessara::debugstream {
namespace {

TStream Ints(std::initializer_list<int> values) {
    TStream stream;
    for (const int value : values)
        stream.Write<qint32>(value);
    return stream;
}

TEST(DebugStreams, ProgramLinesAreReadAsHighestIndexPlusOne) {
    TStream three;
    WriteProgramLinesForReading(three, {{1, u"а"_s}, {2, u"б"_s}, {3, u"в"_s}});
    EXPECT_EQ(ReadProgramLines(three).size(), 3);

    TStream none = Ints({-1});
    EXPECT_TRUE(ReadProgramLines(none).empty());

    // Two records where three are announced: the third line is empty.
    TStream shortOne = Ints({2, 1, 0, 2, 0});
    const auto lines = ReadProgramLines(shortOne);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], (TProgramLine{0, {}}));
}

TEST(DebugStreams, ADamagedCountMakesNoMoreLinesThanTheStreamHasBytes) {
    TStream damaged = Ints({0x7FFFFFF0, 1});
    EXPECT_LE(ReadProgramLines(damaged).size(), damaged.Size() + 1);
    TStream watches = Ints({0x7FFFFFF0, 1});
    EXPECT_LE(ReadWatchItems(watches).size(), 2);
}

TEST(DebugStreams, TheSavedFormReadBackGainsAnEmptyLine) {
    TStream saved;
    WriteSavedProgramLines(saved, {{1, u"а"_s}, {0, u"б"_s}, {3, u"в"_s}});
    saved.Seek(0);
    EXPECT_EQ(ReadCount(&saved), 3);
    const auto read = ReadProgramLines(saved);
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(read[3], (TProgramLine{0, {}}));
    EXPECT_EQ(ReadSavedProgramLines(saved).size(), 3);
}

TEST(DebugStreams, ACallStackCutInAFrameKeepsTheFramesBefore) {
    TStream stream;
    WriteCallStack(stream, {{1, -1, u"Главная"_s}, {1, 4, u"Ф"_s}});
    EXPECT_EQ(ReadCallStack(stream).Frames.size(), 2);
    stream.SetSize(stream.Size() - 12);
    const TCallStack cut = ReadCallStack(stream);
    EXPECT_TRUE(cut.Damaged);
    ASSERT_EQ(cut.Frames.size(), 1);
    EXPECT_EQ(cut.Frames[0].Caption, u"Главная");
    TStream empty;
    EXPECT_TRUE(ReadCallStack(empty).Frames.empty());
}

TEST(DebugStreams, LineFlagsAreWholeEntriesOnly) {
    for (const qsizetype size : {0, 3}) {
        TStream cut(QByteArray(size, '\x01'));
        EXPECT_TRUE(ReadLineFlags(cut).empty()) << size;
    }
    TStream two = Ints({4, 8});
    two.WriteBytes("\x01");
    EXPECT_EQ(ReadLineFlags(two), (std::vector<quint32>{4, 8}));
}

TEST(DebugStreams, ParametersAndProfilesRoundTrip) {
    TParameterList list;
    list.Add(u"ID"_s, 7);
    list.Add(u"Symbol"_s, u"Сумма"_s);
    TStream stream;
    list.Write(stream);
    const TParameterList back = TParameterList::Read(stream);
    EXPECT_EQ(back.Integer(u"ID"_s), 7);
    EXPECT_EQ(back.Text(u"Symbol"_s), u"Сумма");
    EXPECT_EQ(back.Text(u"Нет"_s), u"");

    TProfile profile{
        1, {{1, 0, 1, 0, 1, 5, qint64(1) << 40}}, {{1, 1, 2 << 16, u"p"_s, u"Главная"_s, 1, 5, 9}}};
    WriteProfile(stream, profile);
    const TProfile read = ReadProfile(stream);
    ASSERT_EQ(read.Calls.size(), 1);
    EXPECT_EQ(read.Calls[0].TotalTicks, qint64(1) << 40);
    EXPECT_EQ(read.Zones[0].Name, u"Главная");
}

} // namespace
} // namespace tessara::debugstream
