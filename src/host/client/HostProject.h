#pragma once

#include "host/script/ScriptExecutor.h"
#include "host/store/Services.h"
#include "platform/api/ProjectManager.h"
#include "platform/com/Activation.h"
#include "platform/data/QueryManager.h"

/// The one project object that the host hands every section: it answers all of the host's
/// services, each from one object for the whole session.
namespace tessara::host {

/// A configuration store that tells its owner when written sections are stored for good: after a
/// write outside any transaction, or at the commit of the outermost one.
class THostConfigStore : public TConfigStore {
public:
    using TConfigStore::TConfigStore;

    void WriteSection(int section, const Ref<IStream>& data) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;

    std::function<void()> OnCommitted;

private:
    /// A transaction ended.
    void Left(bool committed);
    void Committed();

    int m_depth = 0;
    bool m_written = false;
};

/// The host's path manager: its progress display is the host's, and its scripts open in the
/// server of the host's executor.
class THostPathManager : public TPathManager {
public:
    using TPathManager::TPathManager;

    std::function<Ref<IUnknown>()> Progress;
    std::function<Ref<IUlxServer>()> Server;

protected:
    Ref<IUnknown> MakeObject(int code) override;
    Ref<IUlxServer> ScriptServer() override;
};

class THostProject : public Implements<TComObject, IUnkConfigurator> {
public:
    THostProject();
    ~THostProject() override;

    void* QueryInterface(const Guid& iid) override;
    Ref<IUnknown> Configurator(const Guid& iid) override;

    /// The window's menus, buttons and panels; null before the window has them and after it.
    void SetProjectManager(Ref<IProjectManager> manager) { m_manager = std::move(manager); }
    /// The host's progress display.
    void SetProgress(Ref<IDispProgress> progress) { m_progress = std::move(progress); }
    /// Drops every service and the references that the services hold to the project.
    void Close();

    THostConfigStore& Config() { return *m_config; }
    THostPathManager& Paths() { return *m_paths; }
    TUlxScriptExecutor& Executor() { return *m_executor; }
    const std::shared_ptr<TDatabase>& Store() const { return m_store; }

private:
    void* Service(const Guid& iid, const Ref<IUnknown>& object);
    /// The path manager's object, or null when it cannot be made.
    Ref<IUnknown> PathService(int code);

    std::shared_ptr<TDatabase> m_store;
    Ref<THostConfigStore> m_config;
    Ref<THostPathManager> m_paths;
    Ref<TUlxScriptExecutor> m_executor;
    TQueryManager m_queries;
    Ref<IQueryManager> m_queryInterface;
    Ref<IProjectManager> m_manager;
    Ref<IDispProgress> m_progress;
    /// The host's interface objects are made in this process, over its store.
    TClassOverride m_interfaceObjects;
};

} // namespace tessara::host
