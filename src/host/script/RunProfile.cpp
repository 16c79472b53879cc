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
    for (const TCallNode& node : m_calls)
        profile.Calls.push_back(
            {node.Id, node.Parent, node.Zone, node.Level, node.Count, node.Self, node.Total});
    for (const auto& [name, zone] : m_zones)
        profile.Zones.push_back({zone.Id, zone.Id, (zone.Id == 1 ? 3 : 2) << 16, name, name,
                                 zone.Count, zone.Self, zone.Total});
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
        zone = m_zones.emplace(name, TZone{static_cast<int>(m_zones.size()) + 1, name}).first;
    const int parent = m_open.empty() ? 0 : m_calls[m_open.back().Node].Id;
    const auto key = std::pair(parent, zone->second.Id);
    auto found = m_callIndex.find(key);
    if (found == m_callIndex.end()) {
        const int level = m_open.empty() ? 0 : m_calls[m_open.back().Node].Level + 1;
        m_calls.push_back({static_cast<int>(m_calls.size()) + 1, parent, zone->second.Id, level});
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
    TCallNode& node = m_calls[call.Node];
    ++node.Count;
    node.Total += total;
    node.Self += total - call.Children;
    if (!m_open.empty())
        m_open.back().Children += total;
    for (auto& [name, zone] : m_zones)
        if (zone.Id == node.Zone) {
            ++zone.Count;
            zone.Self += total - call.Children;
            zone.Total += total;
        }
}

} // namespace tessara::host
