#include "platform/com/Proxy.h"

#include "platform/com/remote/RemoteObject.h"

namespace tessara {
namespace {

std::vector<const TRemoteInterfaceEntry*>& Entries() {
    static std::vector<const TRemoteInterfaceEntry*> entries;
    return entries;
}

} // namespace

void* TProxyBase::QueryInterface(const Guid& iid) {
    return m_object->QueryInterface(iid);
}

int TProxyBase::AddRef() {
    return m_object->AddRef();
}

int TProxyBase::Release() {
    return m_object->Release();
}

const TInterfaceInfo* TProxyBase::TypeInfo() {
    return m_object->TypeInfo();
}

std::optional<DispId> TProxyBase::FindMember(const QString& name) {
    return m_object->FindMember(name);
}

Variant TProxyBase::Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) {
    return m_object->Invoke(id, kind, arguments);
}

Variant TProxyBase::CallRemote(const TInterfaceInfo& table, const TFunction& function,
                               std::span<Variant> arguments) const {
    const TMember& member = table.MemberOf(function);
    return m_object->InvokeOn(table.Iid(), member.id, member.kind, arguments);
}

TRemoteInterfaceEntry::TRemoteInterfaceEntry(const Guid& iid, TableSource table,
                                             ProxySource newProxy)
    : m_iid(iid), m_table(table), m_newProxy(newProxy) {
    Entries().push_back(this);
}

TRemoteInterfaceEntry::~TRemoteInterfaceEntry() {
    std::erase(Entries(), this);
}

std::unique_ptr<TProxyBase> TRemoteInterfaceEntry::MakeProxy(remote::TRemoteObject& object) const {
    std::unique_ptr<TProxyBase> proxy(m_newProxy());
    proxy->m_object = &object;
    return proxy;
}

const TRemoteInterfaceEntry* FindRemoteInterface(const Guid& iid) {
    const auto found = std::ranges::find(Entries(), iid, &TRemoteInterfaceEntry::Iid);
    return found == Entries().end() ? nullptr : *found;
}

} // namespace tessara
