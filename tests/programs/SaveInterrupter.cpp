// Preloaded into a program, ends it with SIGKILL at one moment of the save of one file, so that a
// test can look at what a save cut there leaves on the disk. The environment says where:
//   TESSARA_KILL_TARGET  the absolute path of the file whose save is cut;
//   TESSARA_KILL_AT      the moment:
//       created   the new file beside the target exists and is still empty,
//       written   its bytes are written, not yet synced or closed,
//       renaming  it is whole and about to take the target's place,
//       renamed   it has just taken the target's place.
// A new file beside the target is one whose name starts with ".save-" in the target's folder.
// Before the kill the moment is told on the standard error as "killed at <moment>".
// With TESSARA_KILL_CLOCK set to seconds since the epoch, the wall clock stands at that time, so
// that two saves of one document stamp it alike.
//
// The functions it takes the place of call the kernel themselves: they may run before the
// sanitizer's run time is ready, so they neither look up the C library's own nor allocate.
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>

namespace {

enum class TMoment { None, Created, Written, Renaming, Renamed };

struct TPlan {
    TMoment moment = TMoment::None;
    char target[PATH_MAX] = {};
    char pendingPrefix[PATH_MAX] = {};
    size_t pendingLength = 0;
    /// The time at which the wall clock stands; -1 when it runs.
    time_t clock = -1;
};

TMoment MomentOf(const char* name) {
    const std::pair<const char*, TMoment> moments[] = {{"created", TMoment::Created},
                                                       {"written", TMoment::Written},
                                                       {"renaming", TMoment::Renaming},
                                                       {"renamed", TMoment::Renamed}};
    for (const auto& [text, moment] : moments) {
        if (std::strcmp(name, text) == 0)
            return moment;
    }
    return TMoment::None;
}

TPlan MakePlan() {
    TPlan plan;
    if (const char* seconds = std::getenv("TESSARA_KILL_CLOCK"); seconds && *seconds)
        plan.clock = time_t(std::strtoll(seconds, nullptr, 10));
    const char* target = std::getenv("TESSARA_KILL_TARGET");
    const char* at = std::getenv("TESSARA_KILL_AT");
    const char* slash = target ? std::strrchr(target, '/') : nullptr;
    if (!at || !slash || target[0] != '/' || std::strlen(target) + 8 >= PATH_MAX)
        return plan;
    plan.moment = MomentOf(at);
    std::strcpy(plan.target, target);
    const size_t folder = size_t(slash - target);
    std::memcpy(plan.pendingPrefix, target, folder);
    std::strcpy(plan.pendingPrefix + folder, "/.save-");
    plan.pendingLength = std::strlen(plan.pendingPrefix);
    return plan;
}

const TPlan& Plan() {
    static const TPlan plan = MakePlan();
    return plan;
}

/// The descriptor of the new file being written; -1 while none is.
int pendingFile = -1;

[[noreturn]] void Kill(const char* moment) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "killed at %s\n", moment);
    std::ignore = ::syscall(SYS_write, STDERR_FILENO, line, size_t(length));
    ::syscall(SYS_kill, ::syscall(SYS_getpid), SIGKILL);
    ::syscall(SYS_exit_group, EXIT_FAILURE);
    __builtin_unreachable();
}

bool IsPending(const char* path) {
    const TPlan& plan = Plan();
    return plan.moment != TMoment::None && path &&
           std::strncmp(path, plan.pendingPrefix, plan.pendingLength) == 0;
}

int Opened(int file, const char* path, int flags) {
    if (file >= 0 && (flags & O_CREAT) && IsPending(path)) {
        if (Plan().moment == TMoment::Created)
            Kill("created");
        pendingFile = file;
    }
    return file;
}

void BeforeFinishing(int file) {
    if (file >= 0 && file == pendingFile && Plan().moment == TMoment::Written)
        Kill("written");
}

int Rename(int fromFolder, const char* from, int toFolder, const char* to) {
    const bool replaces = IsPending(from) && to && std::strcmp(Plan().target, to) == 0;
    if (replaces && Plan().moment == TMoment::Renaming)
        Kill("renaming");
    const int result = int(::syscall(SYS_renameat, fromFolder, from, toFolder, to));
    if (replaces && result == 0 && Plan().moment == TMoment::Renamed)
        Kill("renamed");
    return result;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
    va_end(arguments);
    return Opened(int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode)), path, flags);
}

// On 64-bit systems the two are one function of the C library.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int fsync(int file) {
    BeforeFinishing(file);
    return int(::syscall(SYS_fsync, file));
}

int fdatasync(int file) {
    BeforeFinishing(file);
    return int(::syscall(SYS_fdatasync, file));
}

int close(int file) {
    BeforeFinishing(file);
    if (file >= 0 && file == pendingFile)
        pendingFile = -1;
    return int(::syscall(SYS_close, file));
}

int rename(const char* from, const char* to) {
    return Rename(AT_FDCWD, from, AT_FDCWD, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return Rename(fromFolder, from, toFolder, to);
}

int clock_gettime(clockid_t clock, timespec* time) {
    if (Plan().clock >= 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        *time = {Plan().clock, 0};
        return 0;
    }
    return int(::syscall(SYS_clock_gettime, clock, time));
}

int gettimeofday(timeval* time, void* zone) {
    if (Plan().clock >= 0) {
        *time = {Plan().clock, 0};
        return 0;
    }
    return int(::syscall(SYS_gettimeofday, time, zone));
}

time_t time(time_t* result) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (result)
        *result = now.tv_sec;
    return now.tv_sec;
}

} // extern "C"
