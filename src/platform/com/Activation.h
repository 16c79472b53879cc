#pragma once

#include "platform/com/ClassFactory.h"

namespace tessara {

/// A new object of the class, from a TClassOverride, a program that published the class, a
/// plug-in, or a program started for the purpose. Raises when there is none, with
/// HResult::ClassNotRegistered for a class that nobody serves.
Ref<IUnknown> CreateObject(const Guid& classId);
/// By program identifier, such as "FixedEdit.AssetEditor", or by a class identifier in braces.
Ref<IUnknown> CreateOleObject(const QString& progId);

/// The same, but any failure is logged and raises `failureText`, when that is given.
Ref<IUnknown> CreateObject(const Guid& classId, const Guid& iid, const QString& failureText);

template <class I>
Ref<I> CreateObject(const Guid& classId, const QString& failureText = {}) {
    return As<I>(CreateObject(classId, I::Iid, failureText));
}

/// Starts the program that serves the class, when a program does, and returns at once: the next
/// CreateObject of the class asks that program, so that its start runs beside the caller's own
/// work. Nothing happens for a class served otherwise or already started.
void StartServerOf(const Guid& classId);

/// Closes the plug-ins that are no longer in use; answers how many stay open.
int FreeUnusedLibraries();

/// While it lives, this process takes the factory's class from the factory.
class TClassOverride : public TSafeObject {
public:
    explicit TClassOverride(Ref<TClassFactory> factory);
    ~TClassOverride() override;

private:
    Ref<TClassFactory> m_factory;
};

} // namespace tessara
