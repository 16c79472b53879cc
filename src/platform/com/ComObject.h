#pragma once

#include "platform/com/Dispatch.h"
#include "platform/core/uUnderObjects.h"

namespace tessara {

class TClassFactory;

/// The root of classes that a class factory can create. An object made that way keeps its library
/// loaded, or its program running; one made with MakeRef does not.
class TComObject : public TSafeInterfacedObject {
public:
    TComObject();

    /// Null for an object that no factory made.
    TClassFactory* Factory() const { return m_factory.Get(); }

protected:
    ~TComObject() override;
    /// The factory calls it right after the constructor.
    virtual void Initialize() {}

private:
    friend class TClassFactory;
    Ref<TClassFactory> m_factory;
};

/// Serves IDispatch from the table that TypeInfo names.
class TDispatchObject : public Implements<TComObject, IDispatch> {
public:
    const TInterfaceInfo* TypeInfo() override { return nullptr; }
    std::optional<DispId> FindMember(const QString& name) override;
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;
};

/// Adds interfaces to `Base`, a descendant of TDispatchObject. Scripts see `Primary`.
template <class Base, class Primary, class... Others>
class Automates : public Implements<Base, Primary, Others...> {
public:
    using Implements<Base, Primary, Others...>::Implements;

    const TInterfaceInfo* TypeInfo() override { return &Primary::Members(); }
};

/// The usual base of an automation object.
template <class Primary, class... Others>
using TAutoObject = Automates<TDispatchObject, Primary, Others...>;

} // namespace tessara
