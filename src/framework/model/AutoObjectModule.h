#pragma once

#include "platform/api/ProjectModule.h"
#include "platform/com/ComServer.h"

namespace tessara {

/// The base of module objects that a host creates by class identifier. It turns the actions into
/// calls of its hooks, and refuses them without a project or before initialisation.
class TAutoObjectModule : public Implements<TDispatchObject, IProjectModule> {
public:
    /// Adds the class `T`, which has a static GetClassID(), to the server.
    template <std::derived_from<TAutoObjectModule> T>
    static void CreateFactory(TComServer& server) {
        server.AddFactory(FactoryOf<T>(T::GetClassID()));
    }

    Ref<IUnknown> GetProject() override { return m_project; }
    void SetProject(const Ref<IUnknown>& project) override { m_project = project; }
    Ref<IUnknown> GetHost() override { return m_host; }
    void SetHost(const Ref<IUnknown>& host) override { m_host = host; }
    bool CanExecute(ModuleAction action, const Variant& params) override;
    Variant Execute(ModuleAction action, const Variant& params) override;

protected:
    virtual void Init(const Variant&) {}
    virtual void Done(const Variant&) {}
    virtual void Activate(const Variant&) { m_active = true; }
    virtual void DeActivate(const Variant&) { m_active = false; }
    virtual Variant DoPrimary(const Variant&) { return true; }

private:
    bool IsReadyFor(ModuleAction action) const;
    Variant RunAction(ModuleAction action, const Variant& params);

    Ref<IUnknown> m_host;
    Ref<IUnknown> m_project;
    bool m_initialized = false;
    bool m_active = false;
};

} // namespace tessara
