#pragma once

#include "platform/com/ClassFactory.h"

namespace tessara {

/// A loaded plug-in. Closing it leaves its code mapped: texts that it handed out point into it.
class TPluginLibrary : public TSafeObject {
public:
    /// Raises when the file cannot be loaded.
    explicit TPluginLibrary(const QString& file);
    ~TPluginLibrary() override;

    /// An exported function; raises when the library lacks it.
    template <class Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

    Ref<IClassFactory> GetClassObject(const Guid& classId) const;
    bool CanUnloadNow() const;
    void UpdateRegistry(bool add) const;

private:
    void* Symbol(const char* name) const;

    QString m_file;
    void* m_handle;
};

} // namespace tessara
