#include "platform/com/Activation.h"

#include "platform/com/ClassTable.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/PluginLibrary.h"
#include "platform/com/remote/Launcher.h"
#include "platform/core/Log.h"

namespace tessara {
namespace {

std::vector<TClassFactory*> overrides;
std::map<QString, TPluginLibrary> libraries;

/// Programs started ahead of their first object, by class, with the connection that will ask.
struct TStartedProgram {
    QString program;
    remote::TSocket socket;
};
std::map<Guid, TStartedProgram> started;

Ref<IUnknown> CreateWith(IClassFactory& factory) {
    Ref<IUnknown> object;
    OleCheck(factory.CreateInstance(nullptr, IUnknown::Iid, object));
    return object;
}

[[noreturn]] void RaiseNotRegistered(const QString& name) {
    throw Exception(u"Класс %1 не зарегистрирован"_s.arg(name), HResult::ClassNotRegistered);
}

} // namespace

Ref<IUnknown> CreateObject(const Guid& classId) {
    const auto found =
        std::find_if(overrides.rbegin(), overrides.rend(),
                     [&](TClassFactory* factory) { return factory->ClassId() == classId; });
    if (found != overrides.rend())
        return CreateWith(**found);
    if (const auto early = started.find(classId); early != started.end()) {
        TStartedProgram program = std::move(early->second);
        started.erase(early);
        return remote::CreateInStartedProgram(std::move(program.socket), program.program, classId);
    }
    if (Ref<IUnknown> object = remote::CreateInRunningProgram(classId))
        return object;
    const std::optional<TClassEntry> entry = FindClassEntry(classId);
    if (!entry)
        RaiseNotRegistered(classId.ToString());
    if (entry->kind == ServerKind::Program)
        return remote::CreateInNewProgram(entry->file, classId);
    const TPluginLibrary& library = libraries.try_emplace(entry->file, entry->file).first->second;
    return CreateWith(*library.GetClassObject(classId));
}

Ref<IUnknown> CreateOleObject(const QString& progId) {
    const auto classId =
        progId.startsWith(u'{') ? Guid::FromString(progId) : ClassIdFromProgId(progId);
    if (!classId)
        RaiseNotRegistered(progId);
    return CreateObject(*classId);
}

Ref<IUnknown> CreateObject(const Guid& classId, const Guid& iid, const QString& failureText) {
    try {
        Ref<IUnknown> object = CreateObject(classId);
        if (!object->QueryInterface(iid))
            RaiseNoInterface();
        return object;
    } catch (const Exception& error) {
        if (failureText.isEmpty())
            throw;
        AppLog().Error(error.Message());
        throw Exception(failureText, error.Code());
    }
}

void StartServerOf(const Guid& classId) {
    if (started.contains(classId) || std::ranges::any_of(overrides, [&](TClassFactory* factory) {
            return factory->ClassId() == classId;
        }))
        return;
    const std::optional<TClassEntry> entry = FindClassEntry(classId);
    if (entry && entry->kind == ServerKind::Program)
        started.emplace(classId, TStartedProgram{entry->file, remote::StartProgram(entry->file)});
}

int FreeUnusedLibraries() {
    std::erase_if(libraries, [](const auto& entry) { return entry.second.CanUnloadNow(); });
    return static_cast<int>(libraries.size());
}

TClassOverride::TClassOverride(Ref<TClassFactory> factory) : m_factory(std::move(factory)) {
    overrides.push_back(m_factory.Get());
}

TClassOverride::~TClassOverride() {
    std::erase(overrides, m_factory.Get());
}

} // namespace tessara
