#pragma once

#include "platform/core/Event.h"
#include "platform/ulx/Program.h"
#include "platform/ulx/ScriptErrors.h"

#include <deque>

namespace tessara::ulx {

/// One running call of a function, or the main program.
struct TFrame {
    const TRoutine* Routine = nullptr;
    /// The statement being run; before the first one, the routine's header.
    TPlace Place;
    /// Its number in TProgram::Statements; -1 before the first one.
    TStatementId Statement = -1;
    std::vector<Variant> Slots;
    int ArgumentCount = 0;
    /// The objects opened by `для`, outermost first.
    std::vector<Variant> OpenObjects;
};

/// Runs a compiled program by walking its syntax tree. A debugger pauses it by not returning from
/// OnStatement, and stops it by raising EAbort there, which no script can handle.
class TInterpreter {
public:
    /// `program` must have compiled without an error.
    explicit TInterpreter(std::shared_ptr<const TProgram> program);

    /// Before each statement, and before each further turn of a loop. It must not replace itself.
    Event<const TFrame&> OnStatement;
    /// Around the main program and each call of a script's function, also one that fails.
    /// OnLeave comes while the call's frame is still on the call stack, and must not raise.
    Event<const TRoutine&> OnEnter;
    Event<const TRoutine&> OnLeave;
    /// An error that no `неудача` will handle, while the call stack still shows where it arose.
    Event<const EScriptError&> OnUnhandledError;

    /// Runs the main program and answers its result. Missing arguments are empty, and surplus ones
    /// are only counted. Raises EScriptError.
    Variant Run(std::vector<Variant> arguments = {});

    const TProgram& Program() const { return *m_program; }
    /// The main program first, the running function last; empty when nothing runs.
    const std::deque<TFrame>& CallStack() const { return m_frames; }

    /// The value of a watch expression in the frame `level` calls out from the running one. The
    /// hooks are not called meanwhile, and a function that does not end is cut short. Raises for
    /// a faulty expression, and when nothing runs.
    Variant Evaluate(const QString& expression, int level = 0);

private:
    friend class TEvaluator;
    friend class TExecutor;

    Variant Call(const TRoutine& routine, std::vector<Variant> arguments);
    void CheckStackRoom(const void* address);
    void Step(TFrame& frame, TStatementId statement);
    bool IsWatching() const { return m_watchSteps.has_value(); }
    /// Inside a catch block: the caught error with its place. Raises EAbort again.
    EScriptError CaughtError(const TFrame& frame);

    std::shared_ptr<const TProgram> m_program;
    std::deque<TFrame> m_frames;
    std::optional<EScriptError> m_lastError;
    /// How many `неудача` parts wait for an error.
    int m_handlers = 0;
    /// Set during a watch: how many more statements it may run.
    std::optional<int> m_watchSteps;
    quintptr m_stackBase = 0;
};

} // namespace tessara::ulx
