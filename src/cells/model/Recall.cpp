#include "cells/model/Recall.h"

#include "cells/model/DeepStack.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

namespace {

constexpr int NoCycle = std::numeric_limits<int>::max();

/// Cells that all refer to each other are computed in every order, which would never end.
constexpr int MaxStepsOnCycles = 10'000;

/// What the step being computed has met so far.
struct TTrace {
    TDependencies Dependencies;
    int ReenteredAt = NoCycle; ///< the depth of the outermost step that was entered again
};

quint64 lastStamp = 1;
quint64 contentStamp = 1;
quint64 positionStamp = 1;
int depth = 0;
int stepsOnCycles = 0;
TTrace trace;

bool Holds(const TRemembered& step, const TCell* context) {
    const TDependencies on = step.Dependencies;
    return step.ContentStamp == contentStamp && !on.testFlag(dpClock) &&
           (!on.testFlag(dpPosition) || step.PositionStamp == positionStamp) &&
           (!on.testFlag(dpContext) || step.Context == context);
}

void Run(TRemembered& step, const std::function<TRichText()>& compute) {
    step.RunningAt = ++depth;
    step.Failure = nullptr;
    try {
        WithStackRoom([&] { step.Result = compute(); });
    } catch (...) {
        step.Failure = std::current_exception(); // raised again by Recall
    }
    step.RunningAt = 0;
    --depth;
}

void Compute(TRemembered& step, const TCell* context, const std::function<TRichText()>& compute) {
    if (depth == 0)
        stepsOnCycles = 0;
    if (stepsOnCycles > MaxStepsOnCycles) {
        trace.ReenteredAt = 1;
        throw Exception(u"Слишком много циклических ссылок"_s);
    }
    const TTrace outer = std::exchange(trace, {});
    Run(step, compute);
    const bool onCycle = trace.ReenteredAt <= depth + 1;
    stepsOnCycles += onCycle ? 1 : 0;
    step.ContentStamp = onCycle ? 0 : contentStamp;
    step.PositionStamp = positionStamp;
    step.Context = context;
    step.Dependencies = trace.Dependencies;
    const int reenteredAt = trace.ReenteredAt <= depth ? trace.ReenteredAt : NoCycle;
    trace = {outer.Dependencies, std::min(outer.ReenteredAt, reenteredAt)};
}

} // namespace

void ForgetValues() {
    contentStamp = ++lastStamp;
}

void ForgetPositions() {
    positionStamp = ++lastStamp;
}

quint64 PositionStamp() {
    return positionStamp;
}

void RestorePositionStamp(quint64 stamp) {
    positionStamp = stamp;
}

void DependOn(TDependency dependency) {
    trace.Dependencies |= dependency;
}

bool Reenters(const TRemembered& step) {
    if (step.RunningAt == 0)
        return false;
    trace.ReenteredAt = std::min(trace.ReenteredAt, step.RunningAt);
    return true;
}

TRichText Recall(TRemembered& step, const TCell* context,
                 const std::function<TRichText()>& compute) {
    if (!Holds(step, context))
        Compute(step, context, compute);
    trace.Dependencies |= step.Dependencies;
    if (step.Failure)
        std::rethrow_exception(step.Failure);
    return step.Result;
}

TOwnContext::TOwnContext() : m_dependedOnContext(trace.Dependencies.testFlag(dpContext)) {}

TOwnContext::~TOwnContext() {
    trace.Dependencies.setFlag(dpContext, m_dependedOnContext);
}

} // namespace tessara::cells
