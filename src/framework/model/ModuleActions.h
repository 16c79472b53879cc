#pragma once

#include "platform/api/ProjectModule.h"

namespace tessara {

/// What the actions of a host call on a module.
class TModuleHooks {
public:
    virtual void Init(const Variant& params) = 0;
    virtual void Done(const Variant& params) = 0;
    /// Both record the module's new state with TModuleActions::SetActive.
    virtual void Activate(const Variant& params) = 0;
    virtual void DeActivate(const Variant& params) = 0;
    virtual Variant DoPrimary(const Variant& params) = 0;

protected:
    ~TModuleHooks() = default;
};

/// The project and host of a module, where the host's actions have brought it, and the one
/// routine that runs them. Every action needs the project; all but initialise and done wait for
/// the initialisation. Initialise calls its hook once until done; activate and deactivate answer
/// whether the module now stands as asked; an action the module does not know answers empty.
class TModuleActions {
public:
    /// Whether done calls its hook on a module that was never initialised. A module object skips
    /// it and answers empty; a section calls it always and answers true.
    enum class DoneRule { OnlyInitialized, Always };

    TModuleActions(TModuleHooks& hooks, DoneRule done) : m_hooks(hooks), m_done(done) {}

    const Ref<IUnknown>& Project() const { return m_project; }
    void SetProject(const Ref<IUnknown>& project) { m_project = project; }
    const Ref<IUnknown>& Host() const { return m_host; }
    void SetHost(const Ref<IUnknown>& host) { m_host = host; }
    bool Initialized() const { return m_initialized; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    /// True with a project, once initialised; initialise and done only need the project.
    bool CanRun(int action) const;
    /// Runs `action` on the hooks. It raises without a project, and when `allowed` is false with
    /// a refusal that names the module `name`.
    Variant Run(int action, const Variant& params, bool allowed, const QString& name);

private:
    TModuleHooks& m_hooks;
    DoneRule m_done;
    Ref<IUnknown> m_project;
    Ref<IUnknown> m_host;
    bool m_initialized = false;
    bool m_active = false;
};

} // namespace tessara
