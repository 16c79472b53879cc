#pragma once

#include "platform/ulx/run/Evaluator.h"

namespace tessara::ulx {

/// Runs the statements of one frame.
class TExecutor {
public:
    TExecutor(TInterpreter& interpreter, TFrame& frame)
        : m_interpreter(interpreter), m_frame(frame), m_values(interpreter, frame) {}

    /// Fills the frame, runs its routine and answers the result.
    Variant RunRoutine(std::vector<Variant> arguments);

private:
    void FillFrame(std::vector<Variant> arguments);
    TFlow Run(const TStatements& statements);

    TFlow Run(const TAssignment& assignment);
    TFlow Run(const TDesignator& call);
    TFlow Run(const TIfStatement& statement);
    TFlow Run(const TForLoop& loop);
    TFlow Run(const TWhileLoop& loop);
    TFlow Run(const TCaseStatement& statement);
    TFlow Run(const TTryStatement& statement);
    TFlow Run(const TWithStatement& statement);
    TFlow Run(const TRaiseStatement& statement);
    TFlow Run(TFlow jump) { return jump; }

    /// The body of a `попытка`; its failure becomes the last error.
    TFlow Attempt(const TTryStatement& statement);

    TInterpreter& m_interpreter;
    TFrame& m_frame;
    TEvaluator m_values;
};

} // namespace tessara::ulx
