#include "framework/model/EventPoints.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace tessara {
namespace {

Ref<IConnectionPoint> PointOf(const Ref<IUnknown>& source, const Guid& iid) {
    const Ref<IConnectionPointContainer> container = As<IConnectionPointContainer>(source);
    return container ? container->FindConnectionPoint(iid) : Ref<IConnectionPoint>();
}

} // namespace

void ConnectEvents(const Ref<IUnknown>& source, const Ref<IDispatch>& sink, const Guid& iid) {
    if (!source)
        return;
    try {
        const Ref<IConnectionPoint> point = PointOf(source, iid);
        if (!point)
            throw Exception(u"Объект не поддерживает эти события"_s, HResult::NoInterface);
        point->Advise(sink);
    } catch (const Exception& error) {
        throw Exception(u"Не могу повесить события.\r\n"_s + error.Message(), error.Code());
    }
}

void DisconnectEvents(const Ref<IUnknown>& source, const Guid& iid) {
    if (!source)
        return;
    const Ref<IConnectionPoint> point = PointOf(source, iid);
    if (!point)
        return;
    // The list is asked for anew after each removal: a sink may take others with it.
    int last = 0;
    for (;;) {
        const Variant cookies = point->Connections();
        if (!cookies.IsArray() || cookies.Items().empty())
            return;
        const int cookie = cookies.Items().front().ToInt();
        if (cookie == last)
            return; // the point keeps a connection that it will not drop
        point->Unadvise(cookie);
        last = cookie;
    }
}

} // namespace tessara
