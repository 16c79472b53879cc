#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Unknown.h"

#include <memory>
#include <vector>

namespace tessara {

/// The root of plain objects that have an identity: they are held by pointer and never copied.
class TSafeObject {
public:
    TSafeObject() = default;
    TSafeObject(const TSafeObject&) = delete;
    TSafeObject& operator=(const TSafeObject&) = delete;
    virtual ~TSafeObject() = default;
};

/// A list of objects that it does not own.
template <class T>
using TSafeList = std::vector<T*>;

/// A list that destroys an item when it is deleted or replaced, but not when it is extracted.
template <class T>
class TObjList {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    T* operator[](int index) const { return Position(index)->get(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    int IndexOf(const T* item) const {
        for (int i = 0; i < Count(); ++i) {
            if (m_items[i].get() == item)
                return i;
        }
        return -1;
    }

    T* Add(std::unique_ptr<T> item) { return Insert(Count(), std::move(item)); }
    T* Insert(int index, std::unique_ptr<T> item) {
        CheckIndex(index, Count() + 1);
        return m_items.insert(m_items.begin() + index, std::move(item))->get();
    }
    void Replace(int index, std::unique_ptr<T> item) {
        CheckIndex(index, Count());
        m_items[index] = std::move(item);
    }
    std::unique_ptr<T> Extract(int index) {
        const auto position = Position(index);
        std::unique_ptr<T> item = std::move(m_items[index]);
        m_items.erase(position);
        return item;
    }
    void Delete(int index) { Extract(index); }
    void Clear() { std::exchange(m_items, {}); }

private:
    auto Position(int index) const {
        CheckIndex(index, Count());
        return m_items.begin() + index;
    }

    std::vector<std::unique_ptr<T>> m_items;
};

/// Tells that the failures of an interface come with a text.
class ISupportErrorInfo : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{DF0B3D60-548F-101B-8E65-08002B2BD119}";

    virtual bool InterfaceSupportsErrorInfo(const Guid& iid) = 0;
};

/// The root of interfaced helper objects: event sinks, stubs and modules. Extend it with
/// `Implements<TSafeInterfacedObject, I...>`.
class TSafeInterfacedObject : public TInterfacedObject<ISupportErrorInfo> {
public:
    bool InterfaceSupportsErrorInfo(const Guid& iid) override { return QueryInterface(iid); }
};

/// The root of objects that a class factory creates.
using TSafeComObject = TSafeInterfacedObject;

/// Keeps another object alive for as long as it lives itself.
class TScratchInterfacedObject : public TSafeInterfacedObject {
public:
    explicit TScratchInterfacedObject(Ref<IUnknown> held) : m_held(std::move(held)) {}

private:
    Ref<IUnknown> m_held;
};

} // namespace tessara
