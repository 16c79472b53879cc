#include "platform/com/PluginLibrary.h"

#include "platform/com/ErrorInfo.h"

#include <dlfcn.h>

namespace tessara {

TPluginLibrary::TPluginLibrary(const QString& file)
    : m_file(file),
      m_handle(dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_NODELETE)) {
    if (!m_handle) {
        throw Exception(u"Не могу загрузить библиотеку %1.\r\n%2"_s.arg(
                            file, QString::fromLocal8Bit(dlerror())),
                        HResult::ClassNotAvailable);
    }
}

TPluginLibrary::~TPluginLibrary() {
    dlclose(m_handle);
}

void* TPluginLibrary::Symbol(const char* name) const {
    if (void* address = dlsym(m_handle, name))
        return address;
    throw Exception(u"В библиотеке %1 нет функции %2"_s.arg(m_file, QLatin1StringView(name)),
                    HResult::ClassNotAvailable);
}

Ref<IClassFactory> TPluginLibrary::GetClassObject(const Guid& classId) const {
    const auto getClassObject =
        Export<HResult(const Guid&, const Guid&, void**)>("DllGetClassObject");
    void* factory = nullptr;
    OleCheck(getClassObject(classId, IClassFactory::Iid, &factory));
    return Ref<IClassFactory>::Adopt(static_cast<IClassFactory*>(factory));
}

bool TPluginLibrary::CanUnloadNow() const {
    const auto canUnload = reinterpret_cast<HResult (*)()>(dlsym(m_handle, "DllCanUnloadNow"));
    return canUnload && canUnload() == HResult::Ok;
}

void TPluginLibrary::UpdateRegistry(bool add) const {
    OleCheck(Export<HResult()>(add ? "DllRegisterServer" : "DllUnregisterServer")());
}

} // namespace tessara
