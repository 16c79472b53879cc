#pragma once

#include "platform/com/ClassFactory.h"

namespace tessara {

/// Gives every client the same instance of a TMultiObject, for as long as any of them holds it:
/// `FactoryOf<TStorage, TMultiFactory>(classId)`.
class TMultiFactory : public TClassFactory {
public:
    using TClassFactory::TClassFactory;

    /// Refuses every interface but IUnknown; clients ask the object for the others.
    HResult CreateInstance(IUnknown* outer, const Guid& iid, Ref<IUnknown>& object) override;
    void ClearCache() { m_instance = nullptr; }

private:
    Ref<IUnknown> m_instance;
};

/// An object that leaves its factory's cache when nobody else holds it.
class TMultiObject : public TDispatchObject {
public:
    int Release() override;
};

} // namespace tessara
