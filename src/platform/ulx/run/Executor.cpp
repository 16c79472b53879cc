#include "platform/ulx/run/Executor.h"

#include "platform/ulx/run/Operators.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace tessara::ulx {
namespace {

TFlow AfterLoop(TFlow ofBody) {
    return ofBody == TFlow::LeaveRoutine ? ofBody : TFlow::Next;
}

} // namespace

Variant TExecutor::RunRoutine(std::vector<Variant> arguments) {
    FillFrame(std::move(arguments));
    Run(m_frame.Routine->Body);
    return m_frame.Slots[m_frame.Routine->Result.Slot];
}

void TExecutor::FillFrame(std::vector<Variant> arguments) {
    const TRoutine& routine = *m_frame.Routine;
    m_frame.Slots.resize(routine.SlotCount);
    m_frame.ArgumentCount = int(arguments.size());
    m_values.Assign(routine.Result, {});
    for (const TSymbol* variable : routine.Variables)
        m_values.Assign(*variable, {});
    for (size_t i = 0; i < std::min(arguments.size(), routine.Parameters.size()); ++i)
        m_values.Assign(*routine.Parameters[i], std::move(arguments[i]));
    for (const auto& [constant, value] : routine.Constants) {
        m_frame.Place = constant->Place;
        m_values.Assign(*constant, m_values.Evaluate(value));
    }
}

TFlow TExecutor::Run(const TStatements& statements) {
    for (const TStatement& statement : statements) {
        m_interpreter.Step(m_frame, statement.Id);
        const TFlow flow =
            std::visit([this](const auto& node) { return Run(node); }, statement.Node);
        if (flow != TFlow::Next)
            return flow;
    }
    return TFlow::Next;
}

TFlow TExecutor::Run(const TAssignment& assignment) {
    m_values.Assign(assignment.Target, m_values.Evaluate(assignment.Value));
    return TFlow::Next;
}

TFlow TExecutor::Run(const TDesignator& call) {
    m_values.ValueOf(call);
    return TFlow::Next;
}

TFlow TExecutor::Run(const TIfStatement& statement) {
    for (const TBranch& branch : statement.Branches) {
        if (branch.Id != m_frame.Statement)
            m_interpreter.Step(m_frame, branch.Id);
        if (m_values.Evaluate(branch.Condition).ToBool())
            return Run(branch.Body);
    }
    return Run(statement.Otherwise);
}

TFlow TExecutor::Run(const TForLoop& loop) {
    const TStatementId header = m_frame.Statement;
    const qint64 first = m_values.Evaluate(loop.First).ToInt64();
    const qint64 last = m_values.Evaluate(loop.Last).ToInt64();
    if (loop.Step > 0 ? first > last : first < last)
        return TFlow::Next;
    for (qint64 turn = first;; turn += loop.Step) {
        m_values.Assign(*loop.Counter, ConvertTo(TValueType::Integer, turn));
        const TFlow flow = Run(loop.Body);
        if (flow != TFlow::Next || turn == last)
            return AfterLoop(flow);
        m_interpreter.Step(m_frame, header);
    }
}

TFlow TExecutor::Run(const TWhileLoop& loop) {
    const TStatementId header = m_frame.Statement;
    while (m_values.Evaluate(loop.Condition).ToBool()) {
        const TFlow flow = Run(loop.Body);
        if (flow != TFlow::Next)
            return AfterLoop(flow);
        m_interpreter.Step(m_frame, header);
    }
    return TFlow::Next;
}

TFlow TExecutor::Run(const TCaseStatement& statement) {
    const Variant value = m_values.Evaluate(statement.Value);
    for (const TCaseArm& arm : statement.Arms) {
        if (m_values.IsAmong(value, arm.Choices))
            return Run(arm.Body);
    }
    return Run(statement.Otherwise);
}

TFlow TExecutor::Run(const TTryStatement& statement) {
    const TFlow ofBody = Attempt(statement);
    const std::optional<EScriptError> error = m_interpreter.m_lastError;
    if (!statement.IsFinally)
        return error ? Run(statement.Handler) : ofBody;
    const TFlow ofHandler = Run(statement.Handler);
    if (error)
        throw *error;
    return ofHandler == TFlow::Next ? ofBody : ofHandler;
}

TFlow TExecutor::Attempt(const TTryStatement& statement) {
    int& handlers = m_interpreter.m_handlers;
    const QScopedValueRollback waiting(handlers, statement.IsFinally ? handlers : handlers + 1);
    try {
        const TFlow flow = Run(statement.Body);
        m_interpreter.m_lastError.reset();
        return flow;
    } catch (const std::exception&) {
        m_interpreter.m_lastError = m_interpreter.CaughtError(m_frame);
        return TFlow::Next;
    }
}

TFlow TExecutor::Run(const TWithStatement& statement) {
    m_frame.OpenObjects.push_back(m_values.Evaluate(statement.Object));
    const auto close = qScopeGuard([this] { m_frame.OpenObjects.pop_back(); });
    return Run(statement.Body);
}

TFlow TExecutor::Run(const TRaiseStatement& statement) {
    if (statement.Message)
        throw Exception(m_values.Evaluate(*statement.Message).ToString());
    const auto& last = m_interpreter.m_lastError;
    throw Exception(last ? last->Message() : u"Ошибка выполнения скрипта"_s);
}

} // namespace tessara::ulx
