#pragma once

#include "host/script/ScriptEngine.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/ComObject.h"

namespace tessara::host {

class TUlxServer : public Implements<TComObject, IUlxServer, IUlxEnvironment, IServiceClient> {
public:
    void Reset() override;
    void Execute(UlxAction action, const Ref<IUlxProgram>& program) override;
    void SetValue(const QString& name, const Variant& value) override;
    void SetServiceProvider(const Ref<IUnknown>& provider) override;

    TScriptEngine& Engine() { return m_engine; }

private:
    void Compile(IUlxProgram& program);

    TScriptEngine m_engine;
};

} // namespace tessara::host
