#include "host/script/ScriptExecutor.h"

#include "framework/model/RegistryProgram.h"
#include "platform/ulx/run/Interpreter.h"

namespace tessara::host {

TUlxScriptExecutor::TUlxScriptExecutor() : m_server(MakeRef<TUlxServer>()) {}

void* TUlxScriptExecutor::QueryInterface(const Guid& iid) {
    if (iid == IUlxServer::Iid)
        return m_server->QueryInterface(iid);
    return Implements::QueryInterface(iid);
}

void TUlxScriptExecutor::SetScript(const QString& folder, const QString& name) {
    m_folder = folder;
    m_name = name;
}

void TUlxScriptExecutor::SetServiceProvider(const Ref<IUnknown>& provider) {
    m_server->SetServiceProvider(provider);
}

std::vector<Variant> TUlxScriptExecutor::Arguments() const {
    if (m_params.IsEmpty())
        return {};
    if (m_params.IsArray())
        return m_params.Items();
    return {m_params};
}

int TUlxScriptExecutor::Run(bool execute) {
    if (m_name.trimmed().isEmpty())
        throw Exception(u"Не задан скрипт"_s, HResult::InvalidArgument);
    TScriptEngine& engine = m_server->Engine();
    const Ref<IRegistryNode> node = engine.Modules().Registry()->Key()->OpenNode(m_folder);
    if (!node->Entry(m_name)->Exists())
        throw Exception(u"В папке \"%1\" нет скрипта \"%2\""_s.arg(m_folder, m_name),
                        HResult::InvalidArgument);
    const Ref<TRegistryProgram> program = MakeRef<TRegistryProgram>(node, m_name);
    if (!execute) {
        m_server->Execute(UlxAction::Edit, program);
        return 1;
    }
    engine.SetValue(u"Object"_s, Variant::Unknown(m_object));
    try {
        ulx::TInterpreter interpreter(engine.Compile({program->GetFullName(), program->GetText()}));
        interpreter.Run(Arguments());
    } catch (const ulx::ECompileError& error) {
        throw Exception(program->GetFullName() + u". "_s +
                        ulx::ErrorAtLine(error.Lexeme().Line, error.Message()));
    } catch (const ulx::EScriptError& error) {
        throw Exception(error.Module() + u". "_s + ulx::ErrorAtLine(error.Line(), error.Message()));
    }
    return 1;
}

} // namespace tessara::host
