#include "framework/model/IntfUnkModule.h"

namespace tessara {

TIntfUnkModule::TIntfUnkModule(const QString& className)
    : m_className(className), m_log(className) {
    LogStep(u"Class.Create");
}

TIntfUnkModule::~TIntfUnkModule() {
    LogStep(u"Class.Destroy");
}

void TIntfUnkModule::SetProject(const Ref<IUnknown>& project) {
    if (project == m_project)
        return;
    m_project = project;
    ProjectChanged();
}

bool TIntfUnkModule::CanExecute(ModuleAction action, const Variant&) {
    return m_project || action == ModuleAction::Init;
}

Variant TIntfUnkModule::Execute(ModuleAction action, const Variant&) {
    if (action == ModuleAction::Done) {
        SetHost(nullptr);
        SetProject(nullptr);
        LogStep(u"Class.Done");
        DoDone();
    }
    return true;
}

void TIntfUnkModule::LogStep(QStringView step) const {
    const QString address = QString::number(reinterpret_cast<quintptr>(this), 16).toUpper();
    m_log.Message(u"%1(%2) %3"_s.arg(m_className, address, step));
}

} // namespace tessara
