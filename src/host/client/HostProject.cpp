#include "host/client/HostProject.h"

#include "host/client/InterfaceObject.h"
#include "host/client/ScriptProject.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Log.h"

namespace tessara::host {

void THostConfigStore::WriteSection(int section, const Ref<IStream>& data) {
    TConfigStore::WriteSection(section, data);
    m_written = true;
    if (m_depth == 0)
        Committed();
}

void THostConfigStore::StartTransaction() {
    TConfigStore::StartTransaction();
    ++m_depth;
}

void THostConfigStore::Commit() {
    try {
        TConfigStore::Commit();
    } catch (...) {
        // A commit that fails has rolled its transaction back.
        Left(false);
        throw;
    }
    Left(true);
}

void THostConfigStore::Rollback() {
    try {
        TConfigStore::Rollback();
    } catch (...) {
        Left(false);
        throw;
    }
    // What an inner transaction dropped may leave writes of the outer one to be committed.
    Left(false);
}

void THostConfigStore::Left(bool committed) {
    if (--m_depth > 0)
        return;
    m_depth = 0;
    if (committed && m_written)
        Committed();
    m_written = false;
}

void THostConfigStore::Committed() {
    m_written = false;
    if (OnCommitted)
        OnCommitted();
}

Ref<IUnknown> THostPathManager::MakeObject(int code) {
    if (code == PathObject::Progress)
        return Progress ? Progress() : nullptr;
    return TPathManager::MakeObject(code);
}

Ref<IUlxServer> THostPathManager::ScriptServer() {
    return Server ? Server() : TPathManager::ScriptServer();
}

THostProject::THostProject()
    : m_store(OpenHostStore()), m_config(MakeRef<THostConfigStore>(m_store)),
      m_paths(MakeRef<THostPathManager>(m_store)), m_executor(MakeRef<TUlxScriptExecutor>()),
      m_interfaceObjects(InterfaceObjectFactory(m_store)) {
    m_queries.Connect(m_store->Path(), IsReadOnlyFile(m_store->Path()));
    m_queryInterface = m_queries.Interface();
    m_paths->Progress = [this] { return Ref<IUnknown>(m_progress); };
    m_paths->Server = [this] { return Ref<IUlxServer>(As<IUlxServer>(m_executor)); };
    m_executor->SetServiceProvider(this);
    m_executor->Server().SetValue(u"Project"_s,
                                  Variant::Unknown(MakeRef<TZepScriptProject>(m_store)));
}

THostProject::~THostProject() {
    Close();
}

void THostProject::Close() {
    if (m_executor)
        m_executor->SetServiceProvider(nullptr);
    m_manager = nullptr;
    m_progress = nullptr;
}

void* THostProject::Service(const Guid& iid, const Ref<IUnknown>& object) {
    return object ? object->QueryInterface(iid) : nullptr;
}

Ref<IUnknown> THostProject::PathService(int code) {
    try {
        return m_paths->GetObject(code);
    } catch (const std::exception& error) {
        // A service that cannot be made is one that the project does not answer.
        AppLog().Error(ErrorText(error));
        return nullptr;
    }
}

void* THostProject::QueryInterface(const Guid& iid) {
    if (iid == IProjectManager::Iid)
        return Service(iid, m_manager);
    if (iid == IPathManager::Iid)
        return Service(iid, m_paths);
    if (iid == IConfigStore::Iid)
        return Service(iid, m_config);
    if (iid == IUlxScriptExecutor::Iid)
        return Service(iid, m_executor);
    if (iid == IQueryManager::Iid)
        return Service(iid, m_queryInterface);
    if (iid == IRegistry::Iid)
        return Service(iid, PathService(PathObject::Registry));
    if (iid == IParamsCollection::Iid)
        return Service(iid, PathService(PathObject::Params));
    if (iid == IDynamic::Iid)
        return Service(iid, PathService(PathObject::Dynamic));
    if (iid == IDispProgress::Iid)
        return Service(iid, m_progress);
    // The configurator, which is the project, gives the dereference provider when asked for it.
    if (iid == IDereference::Iid)
        return Service(iid, PathService(PathObject::Dereference));
    return Implements::QueryInterface(iid);
}

Ref<IUnknown> THostProject::Configurator(const Guid& iid) {
    if (iid == IDereference::Iid || iid == IDereferenceInfo::Iid)
        return PathService(PathObject::Dereference);
    return nullptr;
}

} // namespace tessara::host
