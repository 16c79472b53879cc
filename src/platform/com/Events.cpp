#include "platform/com/Events.h"

#include "platform/com/Members.h"
#include "platform/core/Log.h"

namespace tessara {

const TInterfaceInfo& IConnectionPoint::Members() {
    using I = IConnectionPoint;
    static const auto table = MemberTable<I>({
        Property(1, u"ConnectionInterface", &I::ConnectionInterface),
        Method(2, u"FindEvent", &I::FindEvent, u"Name"),
        Method(3, u"Advise", &I::Advise, u"Sink"),
        Method(4, u"Unadvise", &I::Unadvise, u"Cookie"),
        Method(5, u"Connections", &I::Connections),
    });
    return table;
}

const TInterfaceInfo& IConnectionPointContainer::Members() {
    using I = IConnectionPointContainer;
    static const auto table = MemberTable<I>({
        Property(1, u"ConnectionPointCount", &I::ConnectionPointCount),
        Property(2, u"ConnectionPoints", &I::ConnectionPointAt, u"Index"),
        Method(3, u"FindConnectionPoint", &I::FindConnectionPoint, u"Iid"),
    });
    return table;
}

TEventConnection::TEventConnection(const Ref<IUnknown>& source, const Guid& iid,
                                   const Ref<IDispatch>& sink)
    : m_point(Require<IConnectionPointContainer>(source)->FindConnectionPoint(iid)) {
    if (!m_point)
        RaiseNoInterface();
    m_cookie = m_point->Advise(sink);
}

TEventConnection& TEventConnection::operator=(TEventConnection other) noexcept {
    std::swap(m_point, other.m_point);
    std::swap(m_cookie, other.m_cookie);
    return *this;
}

TEventConnection::~TEventConnection() {
    try {
        if (m_point)
            m_point->Unadvise(m_cookie);
    } catch (const std::exception& error) {
        // A source in a process that has ended holds no sink any more.
        if (ErrorCode(error) != HResult::Disconnected)
            AppLog().Error(ErrorText(error));
    }
}

Variant TEventSink::Invoke(DispId id, InvokeKind, std::span<Variant> arguments) {
    const auto found = m_handlers.find(id);
    return found == m_handlers.end() ? Variant() : Handler(found->second)(arguments);
}

} // namespace tessara
