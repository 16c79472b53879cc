#include "platform/com/remote/RemoteObject.h"

#include "platform/com/remote/Arguments.h"
#include "platform/com/remote/Connection.h"
#include "platform/com/remote/Description.h"

namespace tessara::remote {
namespace {

/// Asks an object whether it is a TRemoteObject.
constexpr Guid RemoteObjectIid = "{6C1E8A52-37B4-4D0F-9A61-0E5D2B7C4F10}";
/// Where the arguments start in an Invoke request.
constexpr size_t FirstArgument = 4;

/// A proxy calls through few interfaces: each is packed once.
const Variant& PackedIid(const Guid& iid) {
    thread_local std::vector<std::pair<Guid, Variant>> packed;
    const auto found = std::ranges::find(packed, iid, &std::pair<Guid, Variant>::first);
    return found != packed.end() ? found->second : packed.emplace_back(iid, PackGuid(iid)).second;
}

} // namespace

TRemoteObject::TRemoteObject(std::shared_ptr<TConnection> connection, int number, bool isDispatch)
    : m_connection(std::move(connection)), m_number(number), m_isDispatch(isDispatch) {}

TRemoteObject::~TRemoteObject() {
    m_connection->ReleaseImport(m_number, m_mentions);
}

TRemoteObject* TRemoteObject::From(IUnknown* object) {
    return object ? static_cast<TRemoteObject*>(object->QueryInterface(RemoteObjectIid)) : nullptr;
}

void* TRemoteObject::QueryInterface(const Guid& iid) {
    if (iid == RemoteObjectIid)
        return this;
    if (iid == IDispatch::Iid && !m_isDispatch)
        return nullptr;
    void* own = Implements::QueryInterface(iid);
    return own ? own : ProxyFor(iid);
}

void* TRemoteObject::ProxyFor(const Guid& iid) {
    const TRemoteInterfaceEntry* entry = FindRemoteInterface(iid);
    if (!entry)
        return nullptr;
    if (!m_proxies.contains(iid))
        m_proxies.emplace(iid, PeerSupports(iid) ? entry->MakeProxy(*this) : nullptr);
    return m_proxies[iid] ? m_proxies[iid]->Interface() : nullptr;
}

bool TRemoteObject::PeerSupports(const Guid& iid) {
    try {
        return m_connection->Call(MessageType::Query, {Self(), PackGuid(iid)})[0].ToBool();
    } catch (const Exception&) {
        // QueryInterface cannot raise, and an object that is out of reach has no interfaces.
        return false;
    }
}

const TInterfaceInfo* TRemoteObject::TypeInfo() {
    if (!m_isDispatch)
        return nullptr;
    if (!std::exchange(m_described, true)) {
        try {
            const Variant description = m_connection->Call(MessageType::Describe, {Self()})[0];
            if (!description.IsEmpty())
                m_typeInfo = std::make_unique<TRemoteTypeInfo>(description);
        } catch (const Exception&) {
            // An object out of reach, or a peer that cannot describe it, describes nothing.
        }
    }
    return m_typeInfo ? &m_typeInfo->Info() : nullptr;
}

std::optional<DispId> TRemoteObject::FindMember(const QString& name) {
    const TMessage reply = m_connection->Call(MessageType::FindMember, {Self(), name});
    return FromVariant<std::optional<DispId>>(reply[0]);
}

Variant TRemoteObject::Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) {
    return InvokeOn(IDispatch::Iid, id, kind, arguments);
}

Variant TRemoteObject::InvokeOn(const Guid& iid, DispId id, InvokeKind kind,
                                std::span<Variant> arguments) {
    std::vector<Variant> values;
    values.reserve(FirstArgument + arguments.size());
    values.insert(values.end(), {Self(), PackedIid(iid), id, ToVariant(kind)});
    values.insert(values.end(), arguments.begin(), arguments.end());
    const TMessage reply = m_connection->Call(MessageType::Invoke, std::move(values));
    Variant result = reply[0];
    ApplyChanges(std::span(reply.values).subspan(1), arguments);
    return result;
}

} // namespace tessara::remote
