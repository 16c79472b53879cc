#pragma once

#include "platform/com/ComObject.h"

#include <functional>

namespace tessara {

class TComServer;

class IClassFactory : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{00000001-0000-0000-C000-000000000046}";

    /// Fails unless the new object has the interface `iid`. Objects cannot be aggregated, so
    /// `outer` must be null.
    virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, Ref<IUnknown>& object) = 0;
    /// Keeps the server loaded while it has no objects.
    virtual void LockServer(bool lock) = 0;
};

/// Creates the objects of one class.
class TClassFactory : public TInterfacedObject<IClassFactory> {
public:
    using Constructor = std::function<Ref<TComObject>()>;

    TClassFactory(const Guid& classId, QString progId, Constructor constructor,
                  QString description = {});

    const Guid& ClassId() const { return m_classId; }
    /// The program identifier, "Library.Class"; may be empty.
    const QString& ProgId() const { return m_progId; }
    /// What registration writes beside the class; may be empty.
    const QString& Description() const { return m_description; }

    HResult CreateInstance(IUnknown* outer, const Guid& iid, Ref<IUnknown>& object) override;
    void LockServer(bool lock) override;

private:
    friend class TComObject;
    friend class TComServer;
    void CountObject(bool created);

    Guid m_classId;
    QString m_progId;
    Constructor m_constructor;
    QString m_description;
    TComServer* m_server = nullptr;
};

/// The factory of `T`, a descendant of TComObject with a default constructor.
template <class T, class Factory = TClassFactory>
Ref<TClassFactory> FactoryOf(const Guid& classId, const QString& progId = {},
                             const QString& description = {}) {
    return MakeRef<Factory>(
        classId, progId, [] { return Ref<TComObject>(MakeRef<T>()); }, description);
}

} // namespace tessara
