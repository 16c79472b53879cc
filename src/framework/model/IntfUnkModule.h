#pragma once

#include "platform/api/ProjectModule.h"
#include "platform/core/Log.h"
#include "platform/core/uUnderObjects.h"

namespace tessara {

/// The base of plain module objects. It logs its life.
class TIntfUnkModule : public Implements<TSafeInterfacedObject, IProjectModule> {
public:
    /// `className` marks the lines of the log.
    explicit TIntfUnkModule(const QString& className = u"TIntfUnkModule"_s);

    Ref<IUnknown> GetProject() override { return m_project; }
    void SetProject(const Ref<IUnknown>& project) override;
    Ref<IUnknown> GetHost() override { return m_host; }
    void SetHost(const Ref<IUnknown>& host) override { m_host = host; }
    bool CanExecute(ModuleAction action, const Variant& params) override;
    /// Done lets go of the host and the project. Every action answers true.
    Variant Execute(ModuleAction action, const Variant& params) override;

protected:
    ~TIntfUnkModule() override;
    virtual void ProjectChanged() {}
    virtual void DoDone() {}
    const TLog& Log() const { return m_log; }

private:
    void LogStep(QStringView step) const;

    QString m_className;
    TLog m_log;
    Ref<IUnknown> m_project;
    Ref<IUnknown> m_host;
};

} // namespace tessara
