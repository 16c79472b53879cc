#include "platform/data/DataNotifier.h"

#include "platform/data/DataSource.h"

#include <QScopedValueRollback>

namespace tessara {

void TDataNotifier::DisconnectSources() {
    while (!m_sources.empty())
        m_sources.back()->SetDataSet(nullptr);
}

void TDataNotifier::Release() {
    if (m_holds > 0 && --m_holds == 0)
        Changed(std::exchange(m_pending, {}));
}

void TDataNotifier::Changed(TDataChanges changes, TField* field) {
    if (IsHeld()) {
        m_pending |= changes;
        return;
    }
    if (!m_sources.empty())
        TellLinks(changes, field);
    if (changes & dcState)
        Fire(m_events.OnStateChange);
    if (changes & dcData)
        Fire(m_events.OnDataChanged);
    if (changes & dcScroll)
        Fire(m_events.OnDataScrolled);
}

void TDataNotifier::Reset() {
    ForEachLink([](TDataLink& link) { Fire(link.OnReset); });
}

void TDataNotifier::UpdateData() {
    if (m_updatingData || m_sources.empty())
        return;
    const QScopedValueRollback updating(m_updatingData, true);
    ForEachLink([](TDataLink& link) { Fire(link.OnUpdateData); });
}

void TDataNotifier::ForEachLink(const std::function<void(TDataLink&)>& visit) {
    for (TDataSource* source : std::vector(m_sources))
        if (std::ranges::count(m_sources, source))
            source->ForEachLink(visit);
}

void TDataNotifier::TellLinks(TDataChanges changes, TField* field) {
    // Rows go first, so that no view hears of a row or a state before it has the right count.
    if (changes & (dcRows | dcData))
        ForEachLink([](TDataLink& link) { Fire(link.OnDataChanged); });
    if (changes & dcLayout)
        ForEachLink([](TDataLink& link) { Fire(link.OnLayoutChanged); });
    if (changes & dcScroll)
        ForEachLink([](TDataLink& link) { Fire(link.OnScrolled); });
    if (changes & dcState)
        ForEachLink([](TDataLink& link) { Fire(link.OnStateChanged); });
    if (changes & dcRecord)
        ForEachLink([field](TDataLink& link) { Fire(link.OnRecordChanged, field); });
}

} // namespace tessara
