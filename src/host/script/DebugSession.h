#pragma once

#include "host/script/RunGate.h"
#include "host/script/RunProfile.h"
#include "host/script/ScriptEngine.h"
#include "platform/api/ScriptHost.h"
#include "platform/api/UlxDebugStreams.h"
#include "platform/api/UlxDebugger.h"
#include "platform/com/Peers.h"
#include "platform/ulx/run/Interpreter.h"

#include <QEventLoop>
#include <QTimer>

#include <set>

namespace tessara::host {

/// Where a program of the session is kept: a file, or a program object of the host.
struct TProgramSource {
    QString Title;
    QString Path;
    Ref<IUlxProgram> Object;
    bool ReadOnly = false;
    /// The parameters of the program's main routine, as the command line gives them.
    std::vector<Variant> Arguments = {};
};

/// Drives the debugger for one script: answers every request of its user with the compiler and
/// the interpreter. With `stopAtStart` the script runs at once and stops before its first
/// statement; the session then ends once it has ended or been stopped and nothing is modified.
/// Otherwise it ends on the debugger's close request or when its last tab closes.
class TDebugSession : public TSafeObject {
public:
    TDebugSession(TScriptEngine& engine, bool stopAtStart);
    ~TDebugSession() override;

    /// Starts the debugger on the program and serves it until the session ends. Answers whether
    /// the last run succeeded.
    bool Run(const TProgramSource& program);

private:
    struct TProgram {
        int Id = 0;
        TProgramSource Source;
        /// The text ended with a line break, which its lines do not show; saving keeps it.
        bool FinalBreak = false;
    };

    void Message(const TThreadMessage& message);
    void Command(const Ref<IUlxCommandData>& command);
    TProgram* Find(int progId);
    int OpenTab(TProgramSource source);
    /// Where the program is stored, its owner and its times, for the properties dialog.
    void SendProperties(int progId, const QString& path);
    QString Text(int progId);
    void Save(int progId);
    bool Compile(int progId, bool showError);
    void SendStatementLines(int progId, const ulx::TProgram& program);
    void SendListing(int progId, const ulx::TProgram& program);
    /// The statement's place in the listing of the code pane; -1 for none.
    int ListedIndex(ulx::TStatementId statement) const;
    /// Asks the session's loop to run the program once the handler has returned.
    void StartRun(int progId, int mode);
    void RunScript(int progId);
    void Pause(const ulx::TFrame& frame);
    void Resume(int mode);
    void StopRun();
    /// Gives the watches the values of the run that is ending.
    void ShowLastValues();
    void SendCallStack();
    void RefreshWatches(int progId, int watchId);
    void Completion(int progId, bool parameters);
    void Help(int progId);
    void ValueHint(int progId);
    void FunctionHint(const debugstream::TParameterList& parameters);
    void FindDeclaration(int progId);
    void OpenModule(const QString& name);
    void NewProgram();
    void OpenProgramFile();
    /// The registry dialog picks a program value, or names a new one.
    void OpenRegistryProgram();
    void NewRegistryProgram();
    void OpenRegistryTab(const Ref<IRegistryNode>& node, const QString& name);
    /// Shows the open tab of the program at `path` (only a stored one when `stored`) and answers
    /// whether there was one. A program whose tab was closed is opened anew by the caller.
    bool ShowOpenTab(const QString& path, bool stored = false);
    void ExportXml(int progId);
    void CheckEnd();
    /// The debugger's process ended: the run stops and the session ends, with a word on stderr.
    void DebuggerLost();
    void End();

    TScriptEngine& m_engine;
    bool m_stopAtStart;
    Ref<IUlxDebugger> m_debugger;
    TPeerListener m_peers;
    QEventLoop m_session;
    QTimer m_watchTabs;
    std::vector<TProgram> m_programs;
    int m_nextId = 1;
    bool m_lastRunOk = true;
    bool m_ended = false;

    // The run.
    static constexpr int RunRequested = 1;
    std::unique_ptr<ulx::TInterpreter> m_interpreter;
    std::unique_ptr<TRunGate> m_gate;
    int m_runProg = 0;
    /// Where a run to the cursor that has not started yet stops.
    int m_targetLine = -1;
    bool m_ranOnce = false;
    QEventLoop* m_paused = nullptr;
    int m_pendingRunProg = 0;
    int m_pendingMode = 0;

    TRunProfile m_profile;
};

} // namespace tessara::host
