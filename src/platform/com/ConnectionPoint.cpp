#include "platform/com/ConnectionPoint.h"

#include "platform/com/Peers.h"

namespace tessara {

TConnectionPoint::TConnectionPoint(const TInterfaceInfo& events, SinkCount count,
                                   ConnectHook onConnect)
    : m_events(events), m_count(count), m_onConnect(std::move(onConnect)) {}

DispId TConnectionPoint::FindEvent(const QString& name) {
    return m_events.FindMember(name).value_or(DispIdUnknown);
}

int TConnectionPoint::Advise(const Ref<IDispatch>& sink) {
    if (!sink)
        throw Exception(u"Не задан приёмник событий"_s, HResult::Pointer);
    if (m_count == SinkCount::Single && HasSinks())
        throw Exception(u"К объекту уже подключён приёмник событий"_s, HResult::Fail);
    const int cookie = ++m_lastCookie;
    m_sinks.emplace(cookie, sink);
    auto refusal = qScopeGuard([&] { m_sinks.erase(cookie); });
    tessara::Fire(m_onConnect, sink, true);
    refusal.dismiss();
    return cookie;
}

void TConnectionPoint::Unadvise(int cookie) {
    if (const auto removed = m_sinks.extract(cookie))
        tessara::Fire(m_onConnect, removed.mapped(), false);
}

Variant TConnectionPoint::Connections() {
    std::vector<Variant> cookies;
    cookies.reserve(m_sinks.size());
    for (const auto& entry : m_sinks)
        cookies.emplace_back(entry.first);
    return Variant::Array(std::move(cookies));
}

void TConnectionPoint::Detach() {
    m_onConnect = nullptr;
    std::exchange(m_sinks, {});
}

// A sink may disconnect itself or another, or release the source, while it is called.
Variant TConnectionPoint::FireById(DispId event, std::span<Variant> arguments) {
    const Ref<TConnectionPoint> keepAlive = this;
    Variant result;
    for (const auto& [cookie, sink] : std::map(m_sinks)) {
        try {
            if (m_sinks.contains(cookie))
                result = sink->Invoke(event, InvokeKind::Method, arguments);
        } catch (const Exception& error) {
            if (error.Code() != HResult::Disconnected || !IsPeerLost(sink))
                throw;
            Unadvise(cookie);
        }
    }
    return result;
}

TEventSource::~TEventSource() {
    for (const Ref<TConnectionPoint>& point : m_points)
        point->Detach();
}

Ref<IConnectionPoint> TEventSource::ConnectionPointAt(int index) {
    CheckIndex(index, ConnectionPointCount());
    return m_points[index];
}

Ref<IConnectionPoint> TEventSource::FindConnectionPoint(const Guid& iid) {
    for (const Ref<TConnectionPoint>& point : m_points) {
        if (point->ConnectionInterface() == iid)
            return point;
    }
    return {};
}

TConnectionPoint& TEventSource::AddConnectionPoint(const TInterfaceInfo& events, SinkCount count,
                                                   TConnectionPoint::ConnectHook onConnect) {
    return *m_points.emplace_back(MakeRef<TConnectionPoint>(events, count, std::move(onConnect)));
}

} // namespace tessara
