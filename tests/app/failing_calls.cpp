#include "failing_calls.h"

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<FailingCall> failing{FailingCall::None};
// Set only while nothing fails, read only while something may: no lock is needed.
char failingFolder[PATH_MAX];

using Call = int (*)(int);

Call Next(const char* name) { return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name)); }

// Whether `fd` is a file under the folder; keeps errno.
bool Fails(FailingCall call, int fd) {
    if (failing.load(std::memory_order_acquire) != call) return false;
    const int savedErrno = errno;
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = readlink(self, path, sizeof path - 1);
    errno = savedErrno;
    if (length <= 0) return false;
    path[length] = '\0';
    const std::size_t folderLength = std::strlen(failingFolder);
    return std::strncmp(path, failingFolder, folderLength) == 0 && path[folderLength] == '/';
}

int FailedSync(FailingCall call, int fd, Call next) {
    if (!Fails(call, fd)) return next(fd);
    errno = EDQUOT;
    return -1;
}

}  // namespace

FailCallsIn::FailCallsIn(const std::string& folder, FailingCall call) {
    if (call == FailingCall::None) return;
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) == nullptr) return;
    std::strcpy(failingFolder, resolved);
    failing.store(call, std::memory_order_release);
}

FailCallsIn::~FailCallsIn() { failing.store(FailingCall::None, std::memory_order_release); }

extern "C" int fsync(int fd) {
    static const Call next = Next("fsync");
    return FailedSync(FailingCall::Sync, fd, next);
}

extern "C" int fdatasync(int fd) {
    static const Call next = Next("fdatasync");
    return FailedSync(FailingCall::Sync, fd, next);
}

extern "C" int close(int fd) {
    static const Call next = Next("close");
    const bool fails = Fails(FailingCall::Close, fd);
    const int result = next(fd);
    if (!fails || result != 0) return result;
    errno = EDQUOT;
    return -1;
}
