#include "platform/core/Unknown.h"

#include "platform/core/Errors.h"

namespace tessara {

void RaiseNoInterface() {
    throw Exception(u"Интерфейс не поддерживается"_s, HResult::NoInterface);
}

void* TRefCounted::QueryInterface(const Guid& iid) {
    return iid == IUnknown::Iid ? static_cast<IUnknown*>(this) : nullptr;
}

int TRefCounted::AddRef() {
    return ++m_count;
}

int TRefCounted::Release() {
    if (--m_count > 0)
        return m_count;
    m_count = 1; // a destructor that hands out `this` must not start a second destruction
    delete this;
    return 0;
}

} // namespace tessara
