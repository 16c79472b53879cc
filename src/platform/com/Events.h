#pragma once

#include "platform/com/ComObject.h"

#include <functional>
#include <map>

/// The listening end of an object's events. An event interface is declared like any other, with a
/// member table; its sinks are called through IDispatch, by number.
namespace tessara {

class IConnectionPoint : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{B196B286-BAB4-101A-B69C-00AA00341D07}";
    static const TInterfaceInfo& Members();

    virtual Guid ConnectionInterface() = 0;
    /// The number of an event by its name, or DispIdUnknown.
    virtual DispId FindEvent(const QString& name) = 0;
    /// Answers the cookie for Unadvise. Raises when the point takes no more sinks.
    virtual int Advise(const Ref<IDispatch>& sink) = 0;
    virtual void Unadvise(int cookie) = 0;
    /// The cookies of the sinks connected now, oldest first, as an array of integers.
    virtual Variant Connections() = 0;
};

class IConnectionPointContainer : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{B196B284-BAB4-101A-B69C-00AA00341D07}";
    static const TInterfaceInfo& Members();

    virtual int ConnectionPointCount() = 0;
    virtual Ref<IConnectionPoint> ConnectionPointAt(int index) = 0;
    /// Null when the object has no such events.
    virtual Ref<IConnectionPoint> FindConnectionPoint(const Guid& iid) = 0;
};

/// Keeps a sink connected for as long as it lives. It does not keep the source alive.
class TEventConnection {
public:
    TEventConnection() = default;
    /// Raises when `source` has no events `iid`.
    TEventConnection(const Ref<IUnknown>& source, const Guid& iid, const Ref<IDispatch>& sink);
    TEventConnection(TEventConnection&& other) noexcept = default;
    TEventConnection& operator=(TEventConnection other) noexcept;
    ~TEventConnection();

private:
    Ref<IConnectionPoint> m_point;
    int m_cookie = 0;
};

/// A sink for some of the events of any interface; the others are ignored.
class TEventSink : public TDispatchObject {
public:
    using Handler = std::function<Variant(std::span<Variant> arguments)>;

    void On(DispId event, Handler handler) { m_handlers[event] = std::move(handler); }
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;

private:
    std::map<DispId, Handler> m_handlers;
};

} // namespace tessara
