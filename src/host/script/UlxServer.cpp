#include "host/script/UlxServer.h"

#include "host/script/DebugSession.h"

namespace tessara::host {

void TUlxServer::Reset() {
    m_engine.Modules().ResetCache();
}

void TUlxServer::Execute(UlxAction action, const Ref<IUlxProgram>& program) {
    if (!program)
        throw Exception(u"Не задана программа"_s, HResult::InvalidArgument);
    if (action == UlxAction::Compile)
        return Compile(*program);
    // Editing waits, as a modal dialog does, until the user is done with the debugger.
    TDebugSession session(m_engine, false);
    session.Run({program->GetName(), program->GetFullName(), program, program->GetReadOnly()});
}

void TUlxServer::SetValue(const QString& name, const Variant& value) {
    m_engine.SetValue(name, value);
}

void TUlxServer::SetServiceProvider(const Ref<IUnknown>& provider) {
    m_engine.Modules().SetServiceProvider(provider);
}

void TUlxServer::Compile(IUlxProgram& program) {
    try {
        m_engine.Compile({program.GetFullName(), program.GetText()});
    } catch (const ulx::ECompileError& error) {
        throw Exception(ulx::ErrorAtLine(error.Lexeme().Line, error.Message()));
    }
}

} // namespace tessara::host
