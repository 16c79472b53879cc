#include "host/script/ModuleFinder.h"

#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"

#include <QFileInfo>

namespace tessara::host {
namespace {

bool IsFile(const ulx::TModule& module) {
    return module.Name.startsWith(u'/');
}

/// These stand for the host's own declarations, which every script has here.
bool NamesTheProject(const QString& name) {
    return SameText(name, u"project") || SameText(name, u"oldproject");
}

std::optional<ulx::TModule> FindFile(const QString& name, const ulx::TModule& includer) {
    const QString relative = name.startsWith(u'\\') ? name.sliced(1) : name;
    const QString path = LocatePath(relative, ExtractFilePath(includer.Name));
    return FileExists(path) ? std::optional(LoadModuleFile(path)) : std::nullopt;
}

QStringList RegistryPaths(const QString& name, const ulx::TModule& includer) {
    const QString resources = u"%root%\\Ресурсы"_s;
    if (name.startsWith(u'\\'))
        return {resources + name, resources + u"\\Библиотеки"_s + name};
    return IsFile(includer) ? QStringList{name}
                            : QStringList{ExtractFilePath(includer.Name) + name, name};
}

} // namespace

ulx::TModule LoadModuleFile(const QString& path) {
    const QString text = DecodeTextFile(ReadFile(path));
    return {QFileInfo(path).canonicalFilePath(), text};
}

void TModuleFinder::SetServiceProvider(Ref<IUnknown> provider) {
    m_provider = std::move(provider);
    ResetCache();
}

Ref<IRegistry> TModuleFinder::Registry() {
    if (const auto provided = As<IRegistry>(m_provider))
        return provided;
    if (!m_ownRegistry)
        m_ownRegistry = CreateObject<IRegistry>(CLSID_FileRegistry);
    return m_ownRegistry;
}

std::optional<ulx::TModule> TModuleFinder::Find(const QString& name, const ulx::TModule& includer) {
    if (NamesTheProject(name))
        return ulx::TModule{name};
    if (auto file = IsFile(includer) ? FindFile(name, includer) : std::nullopt)
        return file;
    for (const QString& path : RegistryPaths(name, includer)) {
        if (auto stored = FindInRegistry(path))
            return stored;
    }
    return std::nullopt;
}

std::optional<ulx::TModule> TModuleFinder::FindInRegistry(const QString& path) {
    const QString key = FoldCase(path);
    if (const auto cached = m_cache.constFind(key); cached != m_cache.cend())
        return *cached;
    const qsizetype nameStart = path.lastIndexOf(u'\\') + 1;
    const Ref<IRegistryNode> node = Registry()->Key()->OpenNode(path.first(nameStart));
    const Ref<IRegistryEntry> entry = node->Entry(path.sliced(nameStart));
    if (!entry->Exists())
        return std::nullopt;
    return *m_cache.insert(key, {node->Path() + u'\\' + entry->Name(), entry->AsString()});
}

} // namespace tessara::host
