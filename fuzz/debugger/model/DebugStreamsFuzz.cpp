#include "debugger/model/EditorSettings.h"
#include "debugger/model/Profile.h"
#include "platform/core/Errors.h"

#include <cstdlib>

using namespace tessara;
using namespace tessara::debugstream;

namespace {

/// What is read, written and read again must come back the same.
template <typename T>
void ExpectSame(const T& first, const T& second) {
    if (!(first == second))
        std::abort();
}

void ProgramLines(TStream& input) {
    const std::vector<TProgramLine> lines = ReadProgramLines(input);
    TStream sent;
    WriteProgramLinesForReading(sent, lines);
    ExpectSame(ReadProgramLines(sent), lines);
    TStream saved;
    WriteSavedProgramLines(saved, lines);
    ExpectSame(ReadSavedProgramLines(saved), lines);
    ReadSavedProgramLines(input);
}

void Flags(TStream& input) {
    const std::vector<quint32> flags = ReadLineFlags(input);
    TStream written;
    WriteLineFlags(written, flags);
    ExpectSame(ReadLineFlags(written), flags);
}

void Watches(TStream& input) {
    const std::vector<TWatchItem> items = ReadWatchItems(input);
    TStream written;
    WriteWatchItems(written, items);
    ExpectSame(ReadWatchItems(written), items);
}

void CallStack(TStream& input) {
    const TCallStack stack = ReadCallStack(input);
    TStream written;
    WriteCallStack(written, stack.Frames);
    ExpectSame(ReadCallStack(written).Frames, stack.Frames);
}

void Parameters(TStream& input) {
    const TParameterList list = TParameterList::Read(input);
    TStream written;
    list.Write(written);
    TParameterList::Read(written).Text(u"Name"_s);
    list.Integer(u"Line"_s);
}

/// A profile from the host goes on into the profiler's tables and its text report.
void Profile(TStream& input) {
    const TProfile profile = ReadProfile(input);
    const debugger::TProfileTables tables = debugger::LoadProfile(profile);
    debugger::ProfileReport(tables);
    for (const debugger::TProfileRow& row : tables.Tree)
        row.Level();
}

void WindowState(TStream& input) {
    try {
        const debugger::TDebuggerWindowState state = debugger::ReadDebuggerState(input);
        TStream written;
        debugger::WriteDebuggerState(written, state);
        debugger::ReadDebuggerState(written);
    } catch (const Exception&) {
        // A stream cut short is refused.
    }
}

} // namespace

/// The first byte chooses the stream, the rest is its content: the streams that the debugger and
/// its host hand each other, and the window state that the debugger keeps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    using TReader = void (*)(TStream&);
    constexpr TReader readers[] = {ProgramLines, Flags,   Watches,    CallStack,
                                   Parameters,   Profile, WindowState};
    TStream input(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    readers[data[0] % std::size(readers)](input);
    return 0;
}
