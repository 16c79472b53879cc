#include "plugins/wpzepadm/ZepContainer.h"

#include "framework/AxControlEx.h"
#include "platform/api/HostServices.h"
#include "platform/core/Errors.h"

#include <QVBoxLayout>

namespace tessara::wpzepadm {

void* TProjectObject::QueryInterface(const Guid& iid) {
    if (iid == IProjectModule::Iid || iid == IUnknown::Iid)
        return static_cast<IProjectModule*>(this);
    return m_container.QueryProjectInterface(iid);
}

TZepContainerObj::TZepContainerObj(QString className) : TProjectSection(std::move(className)) {
    auto* layout = new QVBoxLayout(&Form());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TZepContainerObj::~TZepContainerObj() {
    // A section destroyed without Done still lets go of the embedded one before its site.
    m_embedded = nullptr;
    delete m_control;
}

void* TZepContainerObj::QueryProjectInterface(const Guid& iid) {
    if (void* own = QueryInterface(iid))
        return own;
    return Project() ? Project()->QueryInterface(iid) : nullptr;
}

TAxControl* TZepContainerObj::CreateControl() {
    auto* control = new TAxControl(&Form(), GetControlClassID());
    control->setVisible(false);
    Form().layout()->addWidget(control);
    control->CreateWnd();
    control->setVisible(true);
    return control;
}

bool TZepContainerObj::CanAction(int action, const Variant& params) {
    const bool enabled = TProjectSection::CanAction(action, params);
    if (!enabled || !m_embedded)
        return enabled;
    return m_embedded->CanExecute(static_cast<ModuleAction>(action), params);
}

Variant TZepContainerObj::ExecAction(int action, const Variant& params) {
    switch (static_cast<ModuleAction>(action)) {
    case ModuleAction::Done:
    case ModuleAction::Activate:
    case ModuleAction::Deactivate: {
        Variant result;
        if (m_embedded)
            result = m_embedded->Execute(static_cast<ModuleAction>(action), params);
        TProjectSection::ExecAction(action, params);
        return result;
    }
    default: {
        Variant result = TProjectSection::ExecAction(action, params);
        if (m_embedded)
            result = m_embedded->Execute(static_cast<ModuleAction>(action), params);
        return result;
    }
    }
}

void TZepContainerObj::Init(const Variant& params) {
    TProjectSection::Init(params);
    m_site = std::make_unique<TProjectObject>(*this);
    m_control = CreateControl();
    Ref<IProjectModule> embedded = As<IProjectModule>(m_control->GetOleObjectVariant().ToObject());
    if (!embedded)
        RaiseNoInterface();
    m_embedded = embedded;
    m_embedded->SetProject(m_site.get());
    m_embedded->SetHost(m_site.get());
}

void TZepContainerObj::Done(const Variant& params) {
    if (m_embedded) {
        m_embedded->SetHost(nullptr);
        m_embedded->SetProject(nullptr);
        m_embedded = nullptr;
    }
    delete std::exchange(m_control, nullptr);
    m_site.reset();
    TProjectSection::Done(params);
}

void TZepContainerObj::Activate(const Variant& params) {
    TProjectSection::Activate(params);
    const Ref<IPathManager> paths = As<IPathManager>(Project());
    if (!paths)
        throw Exception(u"TZepContainerObj не могу получить системный объект IPathManager"_s);
    if (As<IParamsCollection>(paths->GetObject(PathObject::Params)))
        return;
    if (const Ref<IParamsCollection> params = As<IParamsCollection>(Project()))
        paths->SetObject(PathObject::Params, params);
}

} // namespace tessara::wpzepadm
