#pragma once

#include "framework/ActiveXControl.h"
#include "framework/model/ModuleActions.h"
#include "platform/com/ComServer.h"
#include "platform/core/Event.h"

#include <QWidget>

namespace tessara {

/// The dispatch interface of every section; it adds no members.
class IProjectSection : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{4E2B7A20-93C5-4D18-B6F2-0A7C15D9E301}";
    static const TInterfaceInfo& Members();
};

/// The base of the sections that the host shows on its pages. The host hands it a project and
/// drives it by actions: initialise, activate, primary action, deactivate, done. Every action
/// but initialise and done waits for the initialisation, and none runs without a project.
///
/// A section's content goes into Form(), a frameless widget that takes the focus. The actions run
/// through TModuleActions.
class TProjectSection : public Automates<TActiveXControl, IProjectSection, IProjectModule>,
                        private TModuleHooks {
public:
    /// `className` names the section in the refusal of an early action.
    explicit TProjectSection(QString className);
    ~TProjectSection() override;

    /// Adds the factory of `Section`, whose ClassId and ProgId are static members, to a library's
    /// server. The host calls sections from its one thread only.
    template <class Section>
    static void Register(TComServer& server) {
        server.AddFactory(FactoryOf<Section>(Section::ClassId, Section::ProgId.toString()));
    }

    OleMiscFlags MiscStatus() override { return OleMisc::SimpleFrame | OleMisc::ActsLikeLabel; }

    Ref<IUnknown> GetProject() override { return m_actions.Project(); }
    void SetProject(const Ref<IUnknown>& project) override { m_actions.SetProject(project); }
    Ref<IUnknown> GetHost() override { return m_actions.Host(); }
    void SetHost(const Ref<IUnknown>& host) override { m_actions.SetHost(host); }
    bool CanExecute(ModuleAction action, const Variant& params) override;
    Variant Execute(ModuleAction action, const Variant& params) override;

    /// True with a project, once initialised; initialise and done only need the project.
    virtual bool CanAction(int action, const Variant& params);
    /// Raises for an action that CanAction refuses; the codes it does not know answer empty.
    virtual Variant ExecAction(int action, const Variant& params);
    /// Before the host closes: true lets it close. A section with changes not applied asks.
    virtual bool CloseQuery() { return true; }

    const QString& ClassName() const { return m_className; }
    const Ref<IUnknown>& Project() const { return m_actions.Project(); }
    bool Initialized() const { return m_actions.Initialized(); }
    bool IsActive() const { return m_actions.Active(); }
    QWidget& Form() { return *m_form; }

    Event<TProjectSection&, const Variant&> OnInit;
    Event<TProjectSection&, const Variant&> OnDone;
    Event<TProjectSection&, const Variant&> OnActivate;
    Event<TProjectSection&, const Variant&> OnDeactivate;
    /// Answers the primary action's result.
    std::function<Variant(TProjectSection&, const Variant&)> OnPrimary;

protected:
    void Init(const Variant& params) override;
    void Done(const Variant& params) override;
    /// Both send the form Qt's window activation event at once.
    void Activate(const Variant& params) override;
    void DeActivate(const Variant& params) override;
    /// Answers true unless OnPrimary answers otherwise.
    Variant DoPrimary(const Variant& params) override;

    QWidget& Widget() override { return *m_form; }

private:
    void SendActivation(bool active);

    QString m_className;
    std::unique_ptr<QWidget> m_form;
    TModuleActions m_actions{*this, TModuleActions::DoneRule::Always};
};

} // namespace tessara
