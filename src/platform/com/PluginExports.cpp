#include "platform/com/PluginExports.h"

#include "platform/com/ErrorInfo.h"

#include <dlfcn.h>

namespace tessara::exports {

HResult GetClassObject(ServerSource server, const Guid& classId, const Guid& iid, void** object) {
    *object = nullptr;
    Ref<TClassFactory> factory;
    if (const HResult result = Guarded([&] { factory = server().FindFactory(classId); });
        Failed(result))
        return result;
    if (!factory)
        return HResult::ClassNotAvailable;
    *object = factory->QueryInterface(iid);
    if (!*object)
        return HResult::NoInterface;
    factory->AddRef();
    return HResult::Ok;
}

HResult CanUnloadNow(ServerSource server) {
    // A server that could not be built has no objects.
    bool canUnload = true;
    Guarded([&] { canUnload = server().CanUnloadNow(); });
    return canUnload ? HResult::Ok : HResult::False;
}

namespace {

QString ModuleFile(const void* addressInLibrary) {
    Dl_info library{};
    if (!dladdr(addressInLibrary, &library) || !library.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(library.dli_fname)).absoluteFilePath();
}

} // namespace

QString ServerName(const void* addressInLibrary) {
    return QFileInfo(ModuleFile(addressInLibrary)).completeBaseName();
}

HResult UpdateRegistry(ServerSource server, bool add, const void* addressInLibrary) {
    const QString file = ModuleFile(addressInLibrary);
    if (file.isEmpty())
        return HResult::Fail;
    const HResult result =
        Guarded([&] { server().UpdateRegistry(add, ServerKind::Library, file); });
    return Failed(result) ? HResult::Fail : HResult::Ok;
}

} // namespace tessara::exports
