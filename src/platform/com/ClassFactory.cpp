#include "platform/com/ClassFactory.h"

#include "platform/com/ComServer.h"
#include "platform/com/ErrorInfo.h"

namespace tessara {

TClassFactory::TClassFactory(const Guid& classId, QString progId, Constructor constructor,
                             QString description)
    : m_classId(classId), m_progId(std::move(progId)), m_constructor(std::move(constructor)),
      m_description(std::move(description)) {}

HResult TClassFactory::CreateInstance(IUnknown* outer, const Guid& iid, Ref<IUnknown>& object) {
    object = nullptr;
    if (outer)
        return HResult::NoAggregation;
    return Guarded([&] {
        const Ref<TComObject> created = m_constructor();
        created->m_factory = this;
        CountObject(true);
        created->Initialize();
        if (!created->QueryInterface(iid))
            RaiseNoInterface();
        object = created;
    });
}

void TClassFactory::LockServer(bool lock) {
    if (m_server)
        m_server->CountLock(lock);
}

void TClassFactory::CountObject(bool created) {
    if (m_server)
        m_server->CountObject(created);
}

} // namespace tessara
