#include "platform/com/Events.h"
#include "platform/com/Proxy.h"

namespace tessara::remote {
namespace {

class TConnectionPointProxy : public TProxy<IConnectionPoint> {
    using I = IConnectionPoint;

public:
    Guid ConnectionInterface() override { return Call(&I::ConnectionInterface); }
    DispId FindEvent(const QString& name) override { return Call(&I::FindEvent, name); }
    int Advise(const Ref<IDispatch>& sink) override { return Call(&I::Advise, sink); }
    void Unadvise(int cookie) override { Call(&I::Unadvise, cookie); }
    Variant Connections() override { return Call(&I::Connections); }
};

class TContainerProxy : public TProxy<IConnectionPointContainer> {
    using I = IConnectionPointContainer;

public:
    int ConnectionPointCount() override { return Call(&I::ConnectionPointCount); }
    Ref<IConnectionPoint> ConnectionPointAt(int index) override {
        return Call(&I::ConnectionPointAt, index);
    }
    Ref<IConnectionPoint> FindConnectionPoint(const Guid& iid) override {
        return Call(&I::FindConnectionPoint, iid);
    }
};

const TRemoteInterface<TConnectionPointProxy> ConnectionPointRemoting;
const TRemoteInterface<TContainerProxy> ContainerRemoting;

} // namespace
} // namespace tessara::remote
