#include "debugger/model/Profile.h"

#include "platform/data/TreeState.h"

#include <unordered_map>
#include <unordered_set>

namespace tessara::debugger {
namespace {

using debugstream::TProfile;
using debugstream::TProfileCall;
using debugstream::TProfileZone;

constexpr int KindOther = 1;

int KindOf(int val2) {
    return (val2 >> 16) & 0xFF;
}

double Percent(qint64 ticks, qint64 total) {
    return static_cast<double>(ticks) / static_cast<double>(total) * 100.0;
}

void SetPercents(TProfileRow& row, qint64 total) {
    row.SelfPercent = Percent(row.SelfTicks, total);
    row.TotalPercent = Percent(row.TotalTicks, total);
}

class TTreeBuilder {
public:
    TTreeBuilder(const TProfile& profile, qint64 total) : m_total(total) {
        for (const TProfileZone& zone : profile.Zones)
            m_zones.emplace(zone.Id, &zone);
        for (const TProfileCall& call : profile.Calls)
            m_children[call.Parent].push_back(&call);
        for (auto& [parent, calls] : m_children)
            std::stable_sort(calls.begin(), calls.end(),
                             [](auto* a, auto* b) { return a->TotalTicks > b->TotalTicks; });
    }

    /// Depth first, from the root, by a stack of its own: call trees can be deep.
    std::vector<TProfileRow> Build(const TProfileCall* root) {
        std::vector<TProfileRow> rows;
        std::vector<const TProfileCall*> pending{root};
        std::unordered_set<int> visited;
        while (!pending.empty()) {
            const TProfileCall* call = pending.back();
            pending.pop_back();
            // A damaged stream may name a call as its own ancestor.
            if (!visited.insert(call->Id).second)
                continue;
            rows.push_back(RowOf(*call, static_cast<int>(rows.size())));
            const auto found = m_children.find(call->Id);
            if (found != m_children.end())
                pending.insert(pending.end(), found->second.rbegin(), found->second.rend());
        }
        return rows;
    }

private:
    TProfileRow RowOf(const TProfileCall& call, int nodeId) const {
        TProfileRow row;
        row.NodeId = nodeId;
        row.NodeState = MakeTreeState(call.EntryLevel);
        if (const auto zone = m_zones.find(call.Zone); zone != m_zones.end()) {
            row.NodeKind = KindOf(zone->second->Val2);
            row.Param1 = zone->second->Val1;
            row.Param2 = zone->second->Val2 & 0xFFFF;
            row.Proc = zone->second->Proc;
            row.Name = zone->second->Name;
        }
        row.EntryCount = call.EntryCount;
        row.SelfTicks = call.SelfTicks;
        row.TotalTicks = call.TotalTicks;
        SetPercents(row, m_total);
        return row;
    }

    qint64 m_total;
    std::unordered_map<int, const TProfileZone*> m_zones;
    std::unordered_map<int, std::vector<const TProfileCall*>> m_children;
};

void MarkOpen(std::vector<TProfileRow>& rows) {
    std::vector<quint32> words;
    for (const TProfileRow& row : rows)
        words.push_back(row.NodeState);
    MarkOpenNodes(words);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].NodeState = words[i];
}

/// Merges the calls of 1 % or less of the whole into one "[Other" row below their parent.
class TPacker {
public:
    explicit TPacker(qint64 total) : m_total(total) {}

    std::vector<TProfileRow> Pack(const std::vector<TProfileRow>& tree) && {
        int previous = 0;
        for (const TProfileRow& row : tree) {
            const int level = row.Level();
            for (int i = previous - 1; i >= level; --i)
                Flush(i);
            m_levels[level] = {.shown = true};
            if (level == 0)
                Copy(row);
            else if (!m_levels[level - 1].shown)
                m_levels[level].shown = false;
            else if (row.TotalTicks <= m_total / 100)
                Merge(row, level);
            else
                Copy(row);
            previous = level;
        }
        for (int i = previous; i >= 0; --i)
            Flush(i);
        MarkOpen(m_rows);
        return std::move(m_rows);
    }

private:
    struct TLevel {
        qint64 ticks = 0;
        int entries = 0;
        int rows = 0;
        bool shown = false;
    };

    void Merge(const TProfileRow& row, int level) {
        TLevel& parent = m_levels[level - 1];
        parent.ticks += row.TotalTicks;
        parent.entries += row.EntryCount;
        ++parent.rows;
        m_levels[level].shown = false;
    }

    void Copy(TProfileRow row) {
        row.NodeId = static_cast<int>(m_rows.size());
        row.NodeState = MakeTreeState(row.Level());
        m_rows.push_back(std::move(row));
    }

    void Flush(int level) {
        TLevel& from = m_levels[level];
        if (from.ticks > 0) {
            TProfileRow other;
            other.NodeId = static_cast<int>(m_rows.size());
            other.NodeState = MakeTreeState(level + 1);
            other.NodeKind = KindOther;
            other.Name = u"[Other %1 item]"_s.arg(from.rows);
            other.EntryCount = from.entries;
            other.SelfTicks = other.TotalTicks = from.ticks;
            SetPercents(other, m_total);
            m_rows.push_back(std::move(other));
        }
        from.ticks = 0;
        from.entries = 0;
        from.rows = 0;
    }

    qint64 m_total;
    std::array<TLevel, MaxTreeLevel + 2> m_levels{};
    std::vector<TProfileRow> m_rows;
};

std::vector<TProfileRow> FlatRows(const TProfile& profile, qint64 total) {
    std::vector<const TProfileZone*> zones;
    for (const TProfileZone& zone : profile.Zones)
        zones.push_back(&zone);
    std::stable_sort(zones.begin(), zones.end(), [](auto* a, auto* b) {
        return std::pair(a->Val1, a->Val2) < std::pair(b->Val1, b->Val2);
    });
    std::vector<TProfileRow> rows;
    const TProfileZone* last = nullptr;
    for (const TProfileZone* zone : zones) {
        const int kind = KindOf(zone->Val2);
        const bool merges = last && (kind == 2 || kind == 3) &&
                            (last->Val2 >> 16 & 0x7F) == (zone->Val2 >> 16 & 0x7F) &&
                            last->Val1 == zone->Val1 &&
                            (last->Val2 & 0xFFFF) == (zone->Val2 & 0xFFFF);
        if (merges) {
            TProfileRow& row = rows.back();
            row.EntryCount += zone->EntryCount;
            row.SelfTicks += zone->SelfTicks;
            row.TotalTicks += zone->TotalTicks;
        } else {
            TProfileRow row;
            row.NodeKind = kind;
            row.Param1 = zone->Val1;
            row.Param2 = zone->Val2 & 0xFFFF;
            row.Proc = zone->Proc;
            row.Name = zone->Name;
            row.EntryCount = zone->EntryCount;
            row.SelfTicks = zone->SelfTicks;
            row.TotalTicks = zone->TotalTicks;
            rows.push_back(std::move(row));
        }
        last = zone;
    }
    for (TProfileRow& row : rows)
        SetPercents(row, total);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.SelfPercent > b.SelfPercent; });
    return rows;
}

QString KindPrefix(int kind) {
    switch (kind) {
    case 1:
        return u"[C] "_s;
    case 2:
        return u"[G] "_s;
    case 3:
        return u"[S] "_s;
    case 4:
        return u"[ExecCode] "_s;
    default:
        return {};
    }
}

QString Header(const char* title) {
    return QString::asprintf("%-61s %6s %15s %15s", title, "hits", "self time", "total time");
}

QString Values(const TProfileRow& row) {
    const TTimeValue self = ScaleTicks(row.SelfTicks);
    const TTimeValue total = ScaleTicks(row.TotalTicks);
    return QString::asprintf(" %6d %6.0f %-2s %4.0f%% %6.0f %-2s %4.0f%%", row.EntryCount,
                             self.Value, qPrintable(self.Unit), row.SelfPercent, total.Value,
                             qPrintable(total.Unit), row.TotalPercent);
}

QString Padded(const QString& text, int width) {
    return text.leftJustified(std::max(width, 1));
}

} // namespace

int TProfileRow::Level() const {
    return DecodeTreeState(NodeState, TreePart::Level);
}

TProfileTables LoadProfile(const TProfile& profile) {
    TProfileTables tables;
    const auto root = std::find_if(profile.Calls.begin(), profile.Calls.end(), [&](auto& call) {
        return call.Parent == 0 && call.Id == profile.RootId;
    });
    if (root != profile.Calls.end() && root->TotalTicks > 0)
        tables.Total = root->TotalTicks;
    if (root != profile.Calls.end()) {
        tables.Tree = TTreeBuilder(profile, tables.Total).Build(&*root);
        MarkOpen(tables.Tree);
        tables.Pack = TPacker(tables.Total).Pack(tables.Tree);
    }
    tables.Plain = FlatRows(profile, tables.Total);
    return tables;
}

TTimeValue ScaleTicks(qint64 ticks) {
    const auto value = static_cast<double>(ticks);
    if (ticks < 10'000)
        return {value, u"us"_s};
    if (ticks < 10'000'000)
        return {value / 1e3, u"ms"_s};
    return {value / 1e6, u"s"_s};
}

QString ProfileReport(const TProfileTables& tables) {
    QStringList lines{Header("call tree")};
    for (const TProfileRow& row : tables.Tree) {
        const int level = row.Level();
        lines.append(QString(2 * level, u' ') +
                     Padded(KindPrefix(row.NodeKind) + row.Name, 61 - 2 * level) + Values(row));
    }
    lines.append(QString());
    lines.append(Header("flat profile"));
    for (const TProfileRow& row : tables.Plain)
        lines.append(Padded(KindPrefix(row.NodeKind) + row.Name, 61) + Values(row));
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace tessara::debugger
