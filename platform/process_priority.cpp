#include "platform/process_priority.h"

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Bavolta::Platform {

namespace {

constexpr int IdleNice = 19;

// Whether the effective capabilities hold CAP_SYS_NICE.
bool HasSysNiceCapability() {
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_TO_INDEX(CAP_SYS_NICE)].effective & CAP_TO_MASK(CAP_SYS_NICE)) != 0;
}

// The kernel asks for CAP_SYS_NICE in the initial user namespace; inside another one (a rootless
// container) the capability does not count. The initial namespace maps every user id to itself.
bool InInitialUserNamespace() {
    std::FILE* map = std::fopen("/proc/self/uid_map", "re");
    if (map == nullptr) return true;  // no user namespaces in this kernel
    unsigned long inside = 1, outside = 1, count = 0;
    const int fields = std::fscanf(map, "%lu %lu %lu", &inside, &outside, &count);
    std::fclose(map);
    return fields == 3 && inside == 0 && outside == 0 && count == 4294967295UL;
}

class RealThreadPriorities final : public ThreadPriorities {
  public:
    int CurrentNice() const override {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, 0);  // on Linux: the calling thread
        return errno == 0 ? nice : 0;
    }

    // A nice value belongs to a thread: walk /proc/self/task so the whole process changes
    // together, as one priority class for the process would.
    void SetEveryThread(int nice) override {
        DIR* tasks = opendir("/proc/self/task");
        if (tasks == nullptr) {
            setpriority(PRIO_PROCESS, 0, nice);
            return;
        }
        while (const dirent* entry = readdir(tasks)) {
            char* end = nullptr;
            const long tid = std::strtol(entry->d_name, &end, 10);
            if (end == entry->d_name || *end != '\0' || tid <= 0) continue;  // "." and ".."
            setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
        }
        closedir(tasks);
    }

    bool CanRaiseBackTo(int nice) const override {
        if (nice >= IdleNice) return true;
        // RLIMIT_NICE allows nice values down to 20 - limit.
        rlimit limit{};
        if (getrlimit(RLIMIT_NICE, &limit) == 0 &&
            (limit.rlim_cur == RLIM_INFINITY || static_cast<rlim_t>(20 - nice) <= limit.rlim_cur)) {
            return true;
        }
        return HasSysNiceCapability() && InInitialUserNamespace();
    }
};

constinit RealThreadPriorities realPriorities;
// Trivially destructible, so it outlives the library's unload notification.
constinit IdlePriority processIdle(realPriorities);

}  // namespace

ThreadPriorities& SystemThreadPriorities() { return realPriorities; }

bool IdlePriority::Lower() {
    if (lowered) return true;
    const int nice = system->CurrentNice();
    if (!system->CanRaiseBackTo(nice)) return false;
    earlierNice = nice;
    system->SetEveryThread(IdleNice);
    lowered = true;
    return true;
}

void IdlePriority::Restore() {
    if (!lowered) return;
    system->SetEveryThread(earlierNice);
    lowered = false;
}

void LowerProcessToIdlePriority() { processIdle.Lower(); }

void RestoreProcessPriority() { processIdle.Restore(); }

}  // namespace Bavolta::Platform
