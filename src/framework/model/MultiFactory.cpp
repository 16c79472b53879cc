#include "framework/model/MultiFactory.h"

namespace tessara {

HResult TMultiFactory::CreateInstance(IUnknown* outer, const Guid& iid, Ref<IUnknown>& object) {
    object = nullptr;
    if (iid != IUnknown::Iid)
        return HResult::NoInterface;
    if (m_instance) {
        object = m_instance;
        return HResult::Ok;
    }
    const HResult result = TClassFactory::CreateInstance(outer, iid, object);
    m_instance = object;
    return result;
}

int TMultiObject::Release() {
    const Ref<TMultiFactory> factory = dynamic_cast<TMultiFactory*>(Factory());
    const int count = TDispatchObject::Release();
    if (count == 1 && factory)
        factory->ClearCache();
    return count;
}

} // namespace tessara
