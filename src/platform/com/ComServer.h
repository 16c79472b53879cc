#pragma once

#include "platform/com/ClassFactory.h"
#include "platform/com/ClassTable.h"
#include "platform/core/Event.h"

namespace tessara {

/// The classes of one library or program, and the count of what keeps it in use.
class TComServer : public TSafeObject {
public:
    TComServer(std::initializer_list<Ref<TClassFactory>> factories = {});
    ~TComServer() override;

    void AddFactory(Ref<TClassFactory> factory);
    const std::vector<Ref<TClassFactory>>& Factories() const { return m_factories; }
    Ref<TClassFactory> FindFactory(const Guid& classId) const;

    /// Both add or take one, and answer the new count.
    int CountObject(bool created);
    int CountLock(bool locked);
    int ObjectCount() const { return m_objectCount; }
    bool InUse() const { return m_objectCount > 0 || m_lockCount > 0; }
    /// Not in use, and nobody else holds a factory.
    bool CanUnloadNow() const;

    /// Adds the user's entries for all classes, served by `file`, or removes them.
    void UpdateRegistry(bool add, ServerKind kind, const QString& file) const;

    /// The last object or lock has gone.
    Event<> OnLastRelease;

private:
    void Count(int& counter, bool up);

    std::vector<Ref<TClassFactory>> m_factories;
    int m_objectCount = 0;
    int m_lockCount = 0;
};

} // namespace tessara
