#pragma once

#include "platform/data/DataLink.h"
#include "platform/data/DataSetEvents.h"

#include <vector>

namespace tessara {

enum TDataChange {
    dcLayout = 1,
    dcState = 2,
    dcRecord = 4, ///< Values of the record being edited.
    dcRows = 8,   ///< Which records are shown, or in which order.
    dcData = 16,  ///< What is stored.
    dcScroll = 32,
};
using TDataChanges = QFlags<TDataChange>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TDataChanges)

/// Tells the views and the handlers of a data set about its changes, at once or after a batch.
class TDataNotifier {
public:
    explicit TDataNotifier(const TDataSetEvents& events) : m_events(events) {}

    void Add(TDataSource& source) { m_sources.push_back(&source); }
    void Remove(TDataSource& source) { std::erase(m_sources, &source); }
    void DisconnectSources();

    void Hold() { ++m_holds; }
    void Release();
    bool IsHeld() const { return m_holds > 0; }

    /// `field` is the one that dcRecord speaks of.
    void Changed(TDataChanges changes, TField* field = nullptr);
    /// These two are never held back.
    void Reset();
    void UpdateData();

private:
    void ForEachLink(const std::function<void(TDataLink&)>& visit);
    void TellLinks(TDataChanges changes, TField* field);

    const TDataSetEvents& m_events;
    std::vector<TDataSource*> m_sources;
    TDataChanges m_pending;
    int m_holds = 0;
    bool m_updatingData = false;
};

} // namespace tessara
