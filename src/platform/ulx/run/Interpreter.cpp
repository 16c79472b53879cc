#include "platform/ulx/run/Interpreter.h"

#include "platform/ulx/ExpressionParser.h"
#include "platform/ulx/run/Executor.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tessara::ulx {
namespace {

/// Half of a thread's usual stack. The rest is left to one function's nesting and to the host.
constexpr quintptr StackBudget = 4 << 20;
constexpr int WatchStepLimit = 1'000'000;

TExpression CompileWatch(const QString& text, const TProgram& program, const TFrame& frame,
                         TScope& externals) {
    const TCompilerHooks noHooks;
    TResolver names(program, externals, noHooks);
    names.Position.Routine = frame.Routine;
    names.Position.OpenObjects.resize(frame.OpenObjects.size());
    TTokenStream tokens(text);
    TExpression expression = TExpressionParser(tokens, names).ReadExpression();
    tokens.ExpectEnd();
    return expression;
}

} // namespace

TInterpreter::TInterpreter(std::shared_ptr<const TProgram> program)
    : m_program(std::move(program)) {}

Variant TInterpreter::Run(std::vector<Variant> arguments) {
    if (!m_frames.empty())
        throw Exception(u"Программа уже выполняется"_s);
    m_lastError.reset();
    return Call(m_program->Main, std::move(arguments));
}

Variant TInterpreter::Evaluate(const QString& expression, int level) {
    if (m_frames.empty())
        throw Exception(u"Программа не выполняется"_s);
    CheckIndex(level, m_frames.size());
    TFrame& frame = m_frames[m_frames.size() - 1 - level];
    TScope externals;
    const TExpression compiled = CompileWatch(expression, *m_program, frame, externals);
    const QScopedValueRollback watching(m_watchSteps, std::optional(WatchStepLimit));
    const QScopedValueRollback lastError(m_lastError);
    return TEvaluator(*this, frame).Evaluate(compiled);
}

Variant TInterpreter::Call(const TRoutine& routine, std::vector<Variant> arguments) {
    CheckStackRoom(__builtin_frame_address(0));
    if (!IsWatching())
        Fire(OnEnter, routine);
    TFrame& frame = m_frames.emplace_back(TFrame{&routine, routine.Place});
    const auto leave = qScopeGuard([&] {
        if (!IsWatching())
            Fire(OnLeave, routine);
        m_frames.pop_back();
    });
    try {
        return TExecutor(*this, frame).RunRoutine(std::move(arguments));
    } catch (const std::exception&) {
        throw CaughtError(frame);
    }
}

void TInterpreter::CheckStackRoom(const void* address) {
    if (m_frames.empty())
        m_stackBase = quintptr(address);
    else if (m_stackBase > quintptr(address) + StackBudget)
        throw Exception(u"Слишком глубокая рекурсия"_s);
}

void TInterpreter::Step(TFrame& frame, TStatementId statement) {
    frame.Statement = statement;
    frame.Place = m_program->Statements[statement];
    // Called in place rather than through a copy, since it runs before every statement.
    if (!IsWatching()) {
        if (OnStatement)
            OnStatement(frame);
    } else if (--*m_watchSteps < 0)
        throw Exception(u"Выражение вычисляется слишком долго"_s);
}

EScriptError TInterpreter::CaughtError(const TFrame& frame) {
    try {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const EScriptError& placed) {
        return placed;
    } catch (const std::exception& fresh) {
        const EScriptError error(ErrorText(fresh), frame.Place.Module->Name, frame.Place.Line);
        if (m_handlers == 0 && !IsWatching())
            Fire(OnUnhandledError, error);
        return error;
    }
}

} // namespace tessara::ulx
