#pragma once

#include "framework/sections/ProjectSection.h"

#include <memory>

namespace tessara {
class TAxControl;
}

namespace tessara::wpzepadm {

class TZepContainerObj;

/// What the embedded section sees as its project and its host. It is not counted: the container
/// owns it from Init to Done, and a reference taken through it neither keeps it alive nor frees
/// it. Whatever it does not answer itself, the container answers.
class TProjectObject final : public IProjectModule {
public:
    explicit TProjectObject(TZepContainerObj& container) : m_container(container) {}
    ~TProjectObject() override = default;

    void* QueryInterface(const Guid& iid) override;
    int AddRef() override { return 1; }
    int Release() override { return 0; }

    Ref<IUnknown> GetProject() override { return m_project; }
    void SetProject(const Ref<IUnknown>& project) override { m_project = project; }
    Ref<IUnknown> GetHost() override { return m_host; }
    void SetHost(const Ref<IUnknown>& host) override { m_host = host; }
    bool CanExecute(ModuleAction, const Variant&) override { return true; }
    Variant Execute(ModuleAction, const Variant&) override { return true; }

private:
    TZepContainerObj& m_container;
    Ref<IUnknown> m_project;
    Ref<IUnknown> m_host;
};

/// A section that shows another section's control in its whole client area and stands between it
/// and the host: the host's actions reach the embedded section through it, and the services that
/// the embedded section asks of its project are answered here or by the host's project.
class TZepContainerObj : public TProjectSection {
public:
    explicit TZepContainerObj(QString className);
    ~TZepContainerObj() override;

    /// The container decides first; the embedded section only once the container agrees.
    bool CanAction(int action, const Variant& params) override;
    /// Done, activation and deactivation reach the embedded section first and answer its result;
    /// every other action reaches it after the container, and its answer replaces the container's.
    Variant ExecAction(int action, const Variant& params) override;

    /// Answers what the embedded section asks of its site: the section's own interfaces, then the
    /// host project's. Null when neither has it.
    virtual void* QueryProjectInterface(const Guid& iid);

    TAxControl* Control() const { return m_control; }
    const Ref<IProjectModule>& EmbeddedModule() const { return m_embedded; }

protected:
    /// The class of the section control to embed.
    virtual Guid GetControlClassID() const = 0;
    virtual TAxControl* CreateControl();

    void Init(const Variant& params) override;
    void Done(const Variant& params) override;
    /// Also makes sure that the host's path manager holds the general report parameters.
    void Activate(const Variant& params) override;

private:
    TAxControl* m_control = nullptr;
    Ref<IProjectModule> m_embedded;
    std::unique_ptr<TProjectObject> m_site;
};

} // namespace tessara::wpzepadm
