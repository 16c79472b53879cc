#pragma once

#include "platform/api/UlxDebugStreams.h"

/// The results of a profiled run as the profiler window shows them: the call tree, the same
/// tree with the calls of 1 % or less merged, and one row for each routine.
namespace tessara::debugger {

struct TProfileRow {
    int NodeId = 0;
    /// The tree state word of the row (platform/data/TreeState.h).
    quint32 NodeState = 0;
    int NodeKind = 0;
    int Param1 = 0;
    int Param2 = 0;
    QString Proc;
    QString Name;
    int EntryCount = 0;
    qint64 SelfTicks = 0;
    double SelfPercent = 0;
    qint64 TotalTicks = 0;
    double TotalPercent = 0;

    int Level() const;
};

struct TProfileTables {
    std::vector<TProfileRow> Tree;
    std::vector<TProfileRow> Pack;
    /// Sorted by self time, largest first.
    std::vector<TProfileRow> Plain;
    /// The root call's total ticks, or 1 when that is not above 0: what percentages count against.
    qint64 Total = 1;
};

TProfileTables LoadProfile(const debugstream::TProfile& profile);

/// A tick count (microseconds) in a unit that keeps it short.
struct TTimeValue {
    double Value;
    QString Unit;
};
TTimeValue ScaleTicks(qint64 ticks);

/// The text report of the tree and the flat list, lines ending in CR LF.
QString ProfileReport(const TProfileTables& tables);

} // namespace tessara::debugger
