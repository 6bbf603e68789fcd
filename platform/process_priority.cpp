#include "platform/process_priority.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace Bavolta::Platform {

namespace {

constexpr int IdleNice = 19;
constexpr int NormalNice = 0;

// On Linux a nice value belongs to a thread, not to the process: walk every thread so the whole
// host process changes class together, as one priority class for the process would.
void SetNiceOfEveryThread(int nice) {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        setpriority(PRIO_PROCESS, 0, nice);
        return;
    }
    while (const dirent* entry = readdir(tasks)) {
        char* end = nullptr;
        const long tid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || tid <= 0) {
            continue;  // "." and ".."
        }
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
    }
    closedir(tasks);
}

}  // namespace

void SetProcessIdlePriority() { SetNiceOfEveryThread(IdleNice); }

void SetProcessNormalPriority() { SetNiceOfEveryThread(NormalNice); }

}  // namespace Bavolta::Platform
