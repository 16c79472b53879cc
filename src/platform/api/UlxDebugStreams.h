#pragma once

#include "platform/core/SldUtils.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"

#include <map>
#include <vector>

/// The streams between the script debugger and its host. Numbers are 32-bit little-endian and
/// texts a byte count and Windows-1251 bytes. Reads never fail: what is missing reads as 0 or as
/// an empty text. A count is never taken above the stream's size, so that a damaged one cannot
/// make up lines or turns by the billion.
namespace tessara::debugstream {

/// A count read at the position, at most the stream's size in bytes.
inline int ReadCount(TStream* stream) {
    const int count = ReadStreamInt(stream);
    return stream ? static_cast<int>(std::min<qint64>(count, stream->Size())) : 0;
}

struct TProgramLine {
    quint32 State = 0;
    QString Text;
    bool operator==(const TProgramLine&) const = default;
};

/// The program line stream as the debugger reads it: the highest line index N, then N + 1
/// records; a negative N is an empty program.
inline std::vector<TProgramLine> ReadProgramLines(TStream& stream) {
    stream.Seek(0);
    const int highest = ReadCount(&stream);
    std::vector<TProgramLine> lines;
    if (highest < 0)
        return lines;
    lines.reserve(static_cast<size_t>(highest) + 1);
    for (int i = 0; i <= highest; ++i) {
        const auto state = static_cast<quint32>(ReadStreamInt(&stream));
        lines.push_back({state, ReadStreamString(&stream)});
    }
    return lines;
}

/// What a host sends: the highest index, then every line.
inline void WriteProgramLinesForReading(TStream& stream, const std::vector<TProgramLine>& lines) {
    stream.Clear();
    WriteStreamInt(&stream, static_cast<int>(lines.size()) - 1);
    for (const TProgramLine& line : lines) {
        WriteStreamInt(&stream, static_cast<int>(line.State));
        WriteStreamString(&stream, line.Text);
    }
}

/// What the debugger answers to SaveProgram: the line count, not the highest index, then every
/// line. Read back as it is sent, it gains an empty last line.
inline void WriteSavedProgramLines(TStream& stream, const std::vector<TProgramLine>& lines) {
    WriteProgramLinesForReading(stream, lines);
    stream.Seek(0);
    WriteStreamInt(&stream, static_cast<int>(lines.size()));
    stream.Seek(stream.Size());
}

/// The saved form read back: `count` records.
inline std::vector<TProgramLine> ReadSavedProgramLines(TStream& stream) {
    stream.Seek(0);
    const int count = ReadCount(&stream);
    std::vector<TProgramLine> lines;
    for (int i = 0; i < count; ++i) {
        const auto state = static_cast<quint32>(ReadStreamInt(&stream));
        lines.push_back({state, ReadStreamString(&stream)});
    }
    return lines;
}

/// The host's line flags of ResetProgGutters: one 32-bit entry for each line, no count. Bytes
/// short of a whole entry at the end are no flag.
inline std::vector<quint32> ReadLineFlags(const TStream& stream) {
    std::vector<quint32> flags(static_cast<size_t>(stream.Size() / 4));
    if (!flags.empty())
        std::memcpy(flags.data(), stream.Bytes().constData(), flags.size() * 4);
    return flags;
}

inline void WriteLineFlags(TStream& stream, const std::vector<quint32>& flags) {
    stream.Clear();
    for (const quint32 flag : flags)
        WriteStreamInt(&stream, static_cast<int>(flag));
}

struct TWatchItem {
    int Id = 0;
    QString Text;
    bool operator==(const TWatchItem&) const = default;
};

/// Watch expressions (id, expression) and watch values (id, value) share the form: a count,
/// then the pairs.
inline std::vector<TWatchItem> ReadWatchItems(TStream& stream) {
    stream.Seek(0);
    const int count = ReadCount(&stream);
    std::vector<TWatchItem> items;
    for (int i = 0; i < count && stream.Remaining() > 0; ++i) {
        const int id = ReadStreamInt(&stream);
        items.push_back({id, ReadStreamString(&stream)});
    }
    return items;
}

inline void WriteWatchItems(TStream& stream, const std::vector<TWatchItem>& items) {
    stream.Clear();
    WriteStreamInt(&stream, static_cast<int>(items.size()));
    for (const TWatchItem& item : items) {
        WriteStreamInt(&stream, item.Id);
        WriteStreamString(&stream, item.Text);
    }
}

struct TStackFrame {
    int ProgId = 0;
    /// -1: the current execution line.
    int Line = -1;
    QString Caption;
    bool operator==(const TStackFrame&) const = default;
};

struct TCallStack {
    std::vector<TStackFrame> Frames;
    /// A frame could not be read whole.
    bool Damaged = false;
};

/// The top of the stack first.
inline TCallStack ReadCallStack(TStream& stream) {
    stream.Seek(0);
    TCallStack stack;
    if (!StreamHasBytes(&stream, 4))
        return stack;
    const int count = ReadCount(&stream);
    for (int i = 0; i < count; ++i) {
        if (!StreamHasBytes(&stream, 8)) {
            stack.Damaged = true;
            break;
        }
        TStackFrame frame;
        frame.ProgId = ReadStreamInt(&stream);
        frame.Line = ReadStreamInt(&stream);
        frame.Caption = ReadStreamString(&stream);
        stack.Frames.push_back(std::move(frame));
    }
    return stack;
}

inline void WriteCallStack(TStream& stream, const std::vector<TStackFrame>& frames) {
    stream.Clear();
    WriteStreamInt(&stream, static_cast<int>(frames.size()));
    for (const TStackFrame& frame : frames) {
        WriteStreamInt(&stream, frame.ProgId);
        WriteStreamInt(&stream, frame.Line);
        WriteStreamString(&stream, frame.Caption);
    }
}

/// The named parameters of a queued request. Each is a name, a type (0 a number, 1 a text) and
/// the value.
class TParameterList {
public:
    void Add(const QString& name, int value) { m_items[name] = qint64(value); }
    void Add(const QString& name, const QString& value) { m_items[name] = value; }

    int Integer(const QString& name) const {
        const auto found = m_items.find(name);
        return found == m_items.end() ? 0 : found->second.ToInt();
    }
    QString Text(const QString& name) const {
        const auto found = m_items.find(name);
        return found == m_items.end() ? QString() : found->second.ToString();
    }

    void Write(TStream& stream) const {
        stream.Clear();
        WriteStreamInt(&stream, static_cast<int>(m_items.size()));
        for (const auto& [name, value] : m_items) {
            WriteStreamString(&stream, name);
            const bool isText = value.Type() == VarType::String;
            WriteStreamInt(&stream, isText ? 1 : 0);
            if (isText)
                WriteStreamString(&stream, value.ToString());
            else
                WriteStreamInt(&stream, value.ToInt());
        }
    }

    static TParameterList Read(TStream& stream) {
        stream.Seek(0);
        TParameterList list;
        const int count = ReadCount(&stream);
        for (int i = 0; i < count && stream.Remaining() > 0; ++i) {
            const QString name = ReadStreamString(&stream);
            if (ReadStreamInt(&stream) == 1)
                list.Add(name, ReadStreamString(&stream));
            else
                list.Add(name, ReadStreamInt(&stream));
        }
        return list;
    }

private:
    std::map<QString, Variant> m_items;
};

/// One node of the call tree of a profiled run.
struct TProfileCall {
    int Id = 0;
    /// 0 for the root.
    int Parent = 0;
    /// The TProfileZone that was called.
    int Zone = 0;
    /// Depth, 0 for the root.
    int EntryLevel = 0;
    int EntryCount = 0;
    qint64 SelfTicks = 0;
    qint64 TotalTicks = 0;
};

/// One profiled routine. Its node kind is bits 16-23 of Val2.
struct TProfileZone {
    int Id = 0;
    int Val1 = 0;
    int Val2 = 0;
    QString Proc;
    QString Name;
    int EntryCount = 0;
    qint64 SelfTicks = 0;
    qint64 TotalTicks = 0;
};

/// Ticks are microseconds.
struct TProfile {
    int RootId = 0;
    std::vector<TProfileCall> Calls;
    std::vector<TProfileZone> Zones;
};

inline qint64 ReadStreamInt64(TStream* stream) {
    const auto low = static_cast<quint32>(ReadStreamInt(stream));
    const auto high = static_cast<quint32>(ReadStreamInt(stream));
    return static_cast<qint64>((quint64(high) << 32) | low);
}

inline void WriteStreamInt64(TStream* stream, qint64 value) {
    WriteStreamInt(stream, static_cast<int>(value & 0xFFFFFFFF));
    WriteStreamInt(stream, static_cast<int>(quint64(value) >> 32));
}

inline void WriteProfile(TStream& stream, const TProfile& profile) {
    stream.Clear();
    WriteStreamInt(&stream, profile.RootId);
    WriteStreamInt(&stream, static_cast<int>(profile.Calls.size()));
    for (const TProfileCall& call : profile.Calls) {
        for (const int value : {call.Id, call.Parent, call.Zone, call.EntryLevel, call.EntryCount})
            WriteStreamInt(&stream, value);
        WriteStreamInt64(&stream, call.SelfTicks);
        WriteStreamInt64(&stream, call.TotalTicks);
    }
    WriteStreamInt(&stream, static_cast<int>(profile.Zones.size()));
    for (const TProfileZone& zone : profile.Zones) {
        WriteStreamInt(&stream, zone.Id);
        WriteStreamInt(&stream, zone.Val1);
        WriteStreamInt(&stream, zone.Val2);
        WriteStreamString(&stream, zone.Proc);
        WriteStreamString(&stream, zone.Name);
        WriteStreamInt(&stream, zone.EntryCount);
        WriteStreamInt64(&stream, zone.SelfTicks);
        WriteStreamInt64(&stream, zone.TotalTicks);
    }
}

inline TProfile ReadProfile(TStream& stream) {
    stream.Seek(0);
    TProfile profile;
    profile.RootId = ReadStreamInt(&stream);
    const int calls = ReadCount(&stream);
    for (int i = 0; i < calls && stream.Remaining() > 0; ++i) {
        TProfileCall call;
        for (int* value : {&call.Id, &call.Parent, &call.Zone, &call.EntryLevel, &call.EntryCount})
            *value = ReadStreamInt(&stream);
        call.SelfTicks = ReadStreamInt64(&stream);
        call.TotalTicks = ReadStreamInt64(&stream);
        profile.Calls.push_back(call);
    }
    const int zones = ReadCount(&stream);
    for (int i = 0; i < zones && stream.Remaining() > 0; ++i) {
        TProfileZone zone;
        zone.Id = ReadStreamInt(&stream);
        zone.Val1 = ReadStreamInt(&stream);
        zone.Val2 = ReadStreamInt(&stream);
        zone.Proc = ReadStreamString(&stream);
        zone.Name = ReadStreamString(&stream);
        zone.EntryCount = ReadStreamInt(&stream);
        zone.SelfTicks = ReadStreamInt64(&stream);
        zone.TotalTicks = ReadStreamInt64(&stream);
        profile.Zones.push_back(std::move(zone));
    }
    return profile;
}

} // namespace tessara::debugstream
