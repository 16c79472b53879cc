#include "platform/com/remote/Requests.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/Proxy.h"
#include "platform/com/remote/Arguments.h"
#include "platform/com/remote/Description.h"

namespace tessara::remote {
namespace {

constexpr int FirstArgument = 4;

Ref<IUnknown> Target(const TMessage& request) {
    return Require<IUnknown>(request[0].ToObject());
}

Variant Create(const TMessage& request, const TConnection::Creator& creator) {
    if (!creator)
        OleCheck(HResult::ClassNotAvailable);
    return creator(UnpackGuid(request[0]));
}

bool Query(const TMessage& request) {
    const Guid iid = UnpackGuid(request[1]);
    return FindRemoteInterface(iid) && Target(request)->QueryInterface(iid);
}

Variant CallMember(IUnknown& target, const Guid& iid, DispId id, InvokeKind kind,
                   std::span<Variant> arguments) {
    if (iid == IDispatch::Iid)
        return Require<IDispatch>(&target)->Invoke(id, kind, arguments);
    const TRemoteInterfaceEntry* entry = FindRemoteInterface(iid);
    if (!entry)
        RaiseNoInterface();
    return entry->Members().Invoke(target, id, kind, arguments);
}

std::vector<Variant> Invoke(TMessage& request) {
    const auto kind = FromVariant<InvokeKind>(request[3]);
    const auto arguments = std::span(request.values).subspan(FirstArgument);
    const TArgumentSnapshot snapshot(arguments);
    std::vector<Variant> reply{
        CallMember(*Target(request), UnpackGuid(request[1]), request[2].ToInt(), kind, arguments)};
    snapshot.CollectChanges(arguments, reply);
    return reply;
}

Variant Describe(const TMessage& request) {
    const TInterfaceInfo* info = Require<IDispatch>(Target(request))->TypeInfo();
    return info ? DescribeInterface(*info) : Variant();
}

} // namespace

std::vector<Variant> Answer(TMessage& request, const TConnection::Creator& creator) {
    switch (request.type) {
    case MessageType::Create:
        return {Create(request, creator)};
    case MessageType::Query:
        return {Query(request)};
    case MessageType::FindMember:
        return {ToVariant(Require<IDispatch>(Target(request))->FindMember(request[1].ToString()))};
    case MessageType::Describe:
        return {Describe(request)};
    default:
        return Invoke(request);
    }
}

} // namespace tessara::remote
