#include "host/script/RunProfile.h"

#include "platform/core/Text.h"

namespace tessara::host {

void TRunProfile::Start() {
    m_active = true;
    m_zones.clear();
    m_calls.clear();
    m_callIndex.clear();
}

debugstream::TProfile TRunProfile::Stop() {
    m_active = false;
    debugstream::TProfile profile;
    profile.RootId = m_calls.empty() ? 0 : m_calls.front().Id;
    profile.Calls = m_calls;
    for (const auto& [name, zone] : m_zones) {
        profile.Zones.push_back(zone);
        // Bits 16-23 of Val2 are the node kind.
        profile.Zones.back().Val2 = (zone.Id == 1 ? 3 : 2) << 16;
    }
    return profile;
}

void TRunProfile::BeginRun() {
    m_clock.start();
    m_open.clear();
}

void TRunProfile::Enter(const ulx::TRoutine& routine) {
    if (!m_active)
        return;
    const QString name = routine.Name.isEmpty() ? u"(программа)"_s : routine.Name;
    auto zone = m_zones.find(name);
    if (zone == m_zones.end())
        zone = m_zones
                   .emplace(name, debugstream::TProfileZone{.Id = int(m_zones.size()) + 1,
                                                            .Val1 = int(m_zones.size()) + 1,
                                                            .Proc = name,
                                                            .Name = name})
                   .first;
    const int parent = m_open.empty() ? 0 : m_calls[m_open.back().Node].Id;
    const auto key = std::pair(parent, zone->second.Id);
    auto found = m_callIndex.find(key);
    if (found == m_callIndex.end()) {
        const int level = m_open.empty() ? 0 : m_calls[m_open.back().Node].EntryLevel + 1;
        m_calls.push_back({.Id = int(m_calls.size()) + 1,
                           .Parent = parent,
                           .Zone = zone->second.Id,
                           .EntryLevel = level});
        found = m_callIndex.emplace(key, static_cast<int>(m_calls.size()) - 1).first;
    }
    m_open.push_back({found->second, m_clock.nsecsElapsed() / 1000});
}

void TRunProfile::Leave() {
    if (m_open.empty())
        return;
    const TOpenCall call = m_open.back();
    m_open.pop_back();
    const qint64 total = m_clock.nsecsElapsed() / 1000 - call.Start;
    debugstream::TProfileCall& node = m_calls[call.Node];
    ++node.EntryCount;
    node.TotalTicks += total;
    node.SelfTicks += total - call.Children;
    if (!m_open.empty())
        m_open.back().Children += total;
    for (auto& [name, zone] : m_zones)
        if (zone.Id == node.Zone) {
            ++zone.EntryCount;
            zone.SelfTicks += total - call.Children;
            zone.TotalTicks += total;
        }
}

} // namespace tessara::host
