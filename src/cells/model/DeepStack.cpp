#include "cells/model/DeepStack.h"

#include "platform/core/Errors.h"

#include <QScopeGuard>

#include <pthread.h>

namespace tessara::cells {

namespace {

constexpr std::uintptr_t Megabyte = 1 << 20;
constexpr std::uintptr_t CallerStackShare = Megabyte;
constexpr std::uintptr_t FreshStackSize = 32 * Megabyte;
constexpr std::uintptr_t FreshStackShare = FreshStackSize - 4 * Megabyte;

/// The address below which this thread's stack counts as used up; 0 outside WithStackRoom.
thread_local std::uintptr_t stackLimit = 0;

std::uintptr_t StackAddress() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

void RunWithin(std::uintptr_t share, const std::function<void()>& work) {
    stackLimit = StackAddress() - share;
    const auto reset = qScopeGuard([] { stackLimit = 0; });
    work();
}

struct TJob {
    const std::function<void()>& Work;
    std::exception_ptr Failure;
};

void* RunJob(void* argument) {
    auto& job = *static_cast<TJob*>(argument);
    try {
        RunWithin(FreshStackShare, job.Work);
    } catch (...) {
        job.Failure = std::current_exception();
    }
    return nullptr;
}

void RunOnFreshStack(const std::function<void()>& work) {
    TJob job{work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, FreshStackSize);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        throw Exception(u"Недостаточно памяти для цепочки ссылок"_s, HResult::OutOfMemory);
    pthread_join(thread, nullptr);
    if (job.Failure)
        std::rethrow_exception(job.Failure);
}

} // namespace

void WithStackRoom(const std::function<void()>& work) {
    if (stackLimit == 0)
        RunWithin(CallerStackShare, work);
    else if (StackAddress() > stackLimit)
        work();
    else
        RunOnFreshStack(work);
}

} // namespace tessara::cells
