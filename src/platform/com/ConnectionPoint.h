#pragma once

#include "platform/com/Events.h"
#include "platform/com/Function.h"
#include "platform/core/Event.h"

namespace tessara {

enum class SinkCount { Single, Many };

/// The sinks of one event interface of one object.
class TConnectionPoint : public TAutoObject<IConnectionPoint> {
public:
    /// Told after a sink was connected (true) or disconnected. Raising refuses a new sink.
    using ConnectHook = Event<const Ref<IDispatch>&, bool>;

    TConnectionPoint(const TInterfaceInfo& events, SinkCount count, ConnectHook onConnect);

    Guid ConnectionInterface() override { return m_events.Iid(); }
    DispId FindEvent(const QString& name) override;
    int Advise(const Ref<IDispatch>& sink) override;
    void Unadvise(int cookie) override;
    Variant Connections() override;

    bool HasSinks() const { return !m_sinks.empty(); }
    /// Drops the sinks and the hook without calling it: the object is going.
    void Detach();

    /// `Fire(&IEvents::OnInsert, column, accept)` calls every sink and answers the last result,
    /// or a default one when no sink listens. A sink's error reaches the caller; a sink whose
    /// process has ended is dropped.
    template <class Pointer, class... Arguments>
    auto Fire(Pointer event, Arguments&&... arguments) {
        const auto send = [&](std::span<Variant> values) {
            return HasSinks() ? FireById(m_events.MemberOf(detail::Erase(event)).id, values)
                              : Variant();
        };
        return detail::TBindingOf<Pointer>::Forward(send, std::forward<Arguments>(arguments)...);
    }
    Variant FireById(DispId event, std::span<Variant> arguments);

private:
    const TInterfaceInfo& m_events;
    SinkCount m_count;
    ConnectHook m_onConnect;
    std::map<int, Ref<IDispatch>> m_sinks;
    int m_lastCookie = 0;
};

/// An automation object with events.
class TEventSource : public Implements<TDispatchObject, IConnectionPointContainer> {
public:
    int ConnectionPointCount() override { return static_cast<int>(m_points.size()); }
    Ref<IConnectionPoint> ConnectionPointAt(int index) override;
    Ref<IConnectionPoint> FindConnectionPoint(const Guid& iid) override;

protected:
    ~TEventSource() override;
    /// The point lives at least as long as the object.
    TConnectionPoint& AddConnectionPoint(const TInterfaceInfo& events,
                                         SinkCount count = SinkCount::Single,
                                         TConnectionPoint::ConnectHook onConnect = {});

private:
    std::vector<Ref<TConnectionPoint>> m_points;
};

template <class Primary, class... Others>
using TEventedAutoObject = Automates<TEventSource, Primary, Others...>;

} // namespace tessara
