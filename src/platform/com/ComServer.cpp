#include "platform/com/ComServer.h"

namespace tessara {

TComServer::TComServer(std::initializer_list<Ref<TClassFactory>> factories) {
    for (const Ref<TClassFactory>& factory : factories)
        AddFactory(factory);
}

TComServer::~TComServer() {
    for (const Ref<TClassFactory>& factory : m_factories)
        factory->m_server = nullptr;
}

void TComServer::AddFactory(Ref<TClassFactory> factory) {
    factory->m_server = this;
    m_factories.push_back(std::move(factory));
}

Ref<TClassFactory> TComServer::FindFactory(const Guid& classId) const {
    for (const Ref<TClassFactory>& factory : m_factories) {
        if (factory->ClassId() == classId)
            return factory;
    }
    return {};
}

int TComServer::CountObject(bool created) {
    Count(m_objectCount, created);
    return m_objectCount;
}

int TComServer::CountLock(bool locked) {
    Count(m_lockCount, locked);
    return m_lockCount;
}

void TComServer::Count(int& counter, bool up) {
    counter += up ? 1 : -1;
    if (!InUse())
        Fire(OnLastRelease);
}

bool TComServer::CanUnloadNow() const {
    const auto isUnshared = [](const auto& factory) { return factory->RefCount() == 1; };
    return !InUse() && std::ranges::all_of(m_factories, isUnshared);
}

void TComServer::UpdateRegistry(bool add, ServerKind kind, const QString& file) const {
    for (const Ref<TClassFactory>& factory : m_factories) {
        const TClassEntry entry{factory->ClassId(), factory->ProgId(), kind, file,
                                factory->Description()};
        add ? RegisterClass(entry) : UnregisterClass(entry);
    }
}

} // namespace tessara
