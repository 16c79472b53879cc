#pragma once

#include "framework/model/ModuleActions.h"
#include "platform/com/ComServer.h"

namespace tessara {

/// The base of module objects that a host creates by class identifier. It turns the actions into
/// calls of its hooks through TModuleActions, and refuses them without a project or before
/// initialisation.
class TAutoObjectModule : public Implements<TDispatchObject, IProjectModule>, private TModuleHooks {
public:
    /// Adds the class `T`, which has a static GetClassID(), to the server.
    template <std::derived_from<TAutoObjectModule> T>
    static void CreateFactory(TComServer& server) {
        server.AddFactory(FactoryOf<T>(T::GetClassID()));
    }

    Ref<IUnknown> GetProject() override { return m_actions.Project(); }
    void SetProject(const Ref<IUnknown>& project) override { m_actions.SetProject(project); }
    Ref<IUnknown> GetHost() override { return m_actions.Host(); }
    void SetHost(const Ref<IUnknown>& host) override { m_actions.SetHost(host); }
    bool CanExecute(ModuleAction action, const Variant& params) override;
    Variant Execute(ModuleAction action, const Variant& params) override;

protected:
    void Init(const Variant&) override {}
    void Done(const Variant&) override {}
    void Activate(const Variant&) override { m_actions.SetActive(true); }
    void DeActivate(const Variant&) override { m_actions.SetActive(false); }
    Variant DoPrimary(const Variant&) override { return true; }

private:
    TModuleActions m_actions{*this, TModuleActions::DoneRule::OnlyInitialized};
};

} // namespace tessara
