#pragma once

#include "platform/core/Guid.h"

#include <concepts>
#include <utility>

namespace tessara {

/// The root of every reference-counted interface. An interface is declared as
///
///     class IField : public Extends<IUnknown> {
///     public:
///         static constexpr Guid Iid = "{...}";
///         virtual QString FieldName() const = 0;
///     };
class IUnknown {
public:
    static constexpr Guid Iid = "{00000000-0000-0000-C000-000000000046}";

    /// The object as the interface `iid`, or null. Takes no reference; prefer As<I>().
    virtual void* QueryInterface(const Guid& iid) = 0;
    /// Both answer the new count.
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

/// Derives an interface from `Parent`, so that whoever implements it answers for `Parent` too.
template <class Parent>
class Extends : public virtual Parent {
public:
    using ParentInterface = Parent;
};

/// One counted reference to an interface or to a class that implements some.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : m_object(object) {
        if (m_object)
            m_object->AddRef();
    }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
            : Ref(static_cast<T*>(other.Get())) {}
        ~Ref() {
            if (m_object)
                m_object->Release();
        }

        /// The old object is released last, so its destructor sees the new value.
        Ref& operator=(Ref other) noexcept {
            std::swap(m_object, other.m_object);
            return *this;
        }

        /// Takes over a reference that is already counted.
        static Ref Adopt(T* object) {
            Ref ref;
            ref.m_object = object;
            return ref;
        }

        T* Get() const {
            return m_object;
        }
        T* operator->() const {
            return m_object;
        }
        T& operator*() const {
            return *m_object;
        }
        explicit operator bool() const {
            return m_object != nullptr;
        }
        friend bool operator==(const Ref&, const Ref&) = default;

    private:
        T* m_object = nullptr;
};

/// The only way to create an interfaced object.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

[[noreturn]] void RaiseNoInterface();

/// The object as interface `I`; null when there is no object or it lacks the interface.
template <class I>
Ref<I> As(IUnknown* object) {
    return object ? static_cast<I*>(object->QueryInterface(I::Iid)) : nullptr;
}

template <class I, class T>
Ref<I> As(const Ref<T>& object) {
    return As<I>(object.Get());
}

/// As As(), but raises in place of answering null.
template <class I, class Source>
Ref<I> Require(const Source& object) {
    Ref<I> result = As<I>(object);
    if (!result)
        RaiseNoInterface();
    return result;
}

/// Counts references and destroys the object with the last one.
class TRefCounted : public virtual IUnknown {
public:
    TRefCounted() = default;
    TRefCounted(const TRefCounted&) = delete;
    TRefCounted& operator=(const TRefCounted&) = delete;

    void* QueryInterface(const Guid& iid) override;
    int AddRef() override;
    int Release() override;
    int RefCount() const { return m_count; }

private:
    // Starts at the reference that MakeRef adopts, so a constructor may hand out `this`.
    int m_count = 1;
};

/// Adds `Interfaces` to the interfaced class `Base`.
template <class Base, class... Interfaces>
class Implements : public Base, public virtual Interfaces... {
public:
    using Base::Base;

    void* QueryInterface(const Guid& iid) override {
        void* found = nullptr;
        static_cast<void>(((found = Match<Interfaces>(iid)) || ...));
        return found ? found : Base::QueryInterface(iid);
    }

private:
    template <class I>
    void* Match(const Guid& iid) {
        if constexpr (std::same_as<I, IUnknown>)
            return nullptr;
        else
            return iid == I::Iid ? static_cast<I*>(this) : Match<typename I::ParentInterface>(iid);
    }
};

/// The usual base of a class that implements interfaces.
template <class... Interfaces>
using TInterfacedObject = Implements<TRefCounted, Interfaces...>;

} // namespace tessara
