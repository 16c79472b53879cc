#pragma once

#include "host/script/UlxServer.h"

namespace tessara::host {

/// Runs or edits one program value of the server-side registry at a time, in its own script
/// server; the registry is the one of the service provider.
class TUlxScriptExecutor : public Implements<TComObject, IUlxScriptExecutor, IServiceClient> {
public:
    TUlxScriptExecutor();

    void* QueryInterface(const Guid& iid) override;

    void SetScript(const QString& folder, const QString& name) override;
    void Clear() override { m_params = {}; }
    void SetParams(const Variant& params) override { m_params = params; }
    int Run(bool execute) override;
    Ref<IUnknown> GetCurrentObject() override { return m_object; }
    void SetCurrentObject(const Ref<IUnknown>& object) override { m_object = object; }
    void SetServiceProvider(const Ref<IUnknown>& provider) override;

    /// The server, to give its scripts further named values.
    TUlxServer& Server() { return *m_server; }

private:
    std::vector<Variant> Arguments() const;

    Ref<TUlxServer> m_server;
    QString m_folder;
    QString m_name;
    Variant m_params;
    Ref<IUnknown> m_object;
};

} // namespace tessara::host
