#pragma once

#include "platform/com/ComServer.h"

namespace tessara::exports {

/// Gives the plug-in's server, building it on first use; it may raise.
using ServerSource = TComServer& (*)();

HResult GetClassObject(ServerSource server, const Guid& classId, const Guid& iid, void** object);
HResult CanUnloadNow(ServerSource server);
HResult UpdateRegistry(ServerSource server, bool add, const void* addressInLibrary);
/// The name of the library that holds the address, without folder and extension; empty when the
/// address lies in none.
QString ServerName(const void* addressInLibrary);

} // namespace tessara::exports

/// Defines the four functions of a plug-in. `Server` names a function that answers its TComServer.
/// Write it once, outside any namespace, in the plug-in's Exports.cpp.
#define TESSARA_EXPORT_SERVER(Server)                                                              \
    static const char libraryAnchor = 0;                                                           \
    extern "C" tessara::HResult DllGetClassObject(const tessara::Guid& classId,                    \
                                                  const tessara::Guid& iid, void** object) {       \
        return tessara::exports::GetClassObject(Server, classId, iid, object);                     \
    }                                                                                              \
    extern "C" tessara::HResult DllCanUnloadNow() {                                                \
        return tessara::exports::CanUnloadNow(Server);                                             \
    }                                                                                              \
    extern "C" tessara::HResult DllRegisterServer() {                                              \
        return tessara::exports::UpdateRegistry(Server, true, &libraryAnchor);                     \
    }                                                                                              \
    extern "C" tessara::HResult DllUnregisterServer() {                                            \
        return tessara::exports::UpdateRegistry(Server, false, &libraryAnchor);                    \
    }
