/*
 * Replaces several C library calls (syncs, close, opens, link reads and extended-attribute listing
 * and reading) with definitions in the test binary, each of which forwards to the C library's own
 * definition found through dlsym(RTLD_NEXT). A FaultsIn object stores the canonical path of one
 * folder and a Faults set, then raises a shared flag. While the flag is up, calls on files under
 * that folder are altered: syncs and closes report EDQUOT, creating opens may be refused with
 * EROFS or first lose the existing name, /proc appears absent, and one extra attribute is listed
 * and served. Whether a file lies under the folder is found from its /proc/self/fd link, read with
 * the real readlink, while keeping errno as the caller left it. The state is global, so a second
 * FaultsIn replaces the first one's folder and faults.
 */
#include "failing_calls.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set only while `active` is false, read only while it is true: no lock is needed.
std::atomic<bool> active{false};
// Written by the FaultsIn constructor before `active` is raised, so a reader that sees `active`
// set also sees these values.
Faults faults;
// Canonical path from realpath, compared as a prefix of other canonical paths.
char faultyFolder[PATH_MAX];

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using ReadLinkCall = ssize_t (*)(const char*, char*, size_t);

// The C library's readlink, which the faults never touch: the test itself reads /proc.
bool RealReadLink(const std::string& path, std::string& target) {
    // Static, so the symbol lookup happens once per process.
    static const auto next = Next<ReadLinkCall>("readlink");
    char buffer[PATH_MAX];
    // One byte is held back, and a length of zero or a failure (-1) both count as no target.
    const ssize_t length = next(path.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0) return false;
    target.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

// The '/' check admits only paths strictly inside the folder: for folder /tmp/a, the path
// /tmp/ab/x and /tmp/a itself are both rejected.
bool UnderFolder(const std::string& canonical) {
    const std::size_t length = std::strlen(faultyFolder);
    return canonical.compare(0, length, faultyFolder) == 0 && canonical.size() > length &&
           canonical[length] == '/';
}

// Keeps errno across `check`: the call it decides on must see errno as the caller left it.
template <typename Check>
bool KeepingErrno(Check check) {
    // The checks call readlink, getcwd and realpath, which can overwrite errno.
    const int savedErrno = errno;
    const bool result = check();
    errno = savedErrno;
    return result;
}

// Whether the open file `fd` is under the folder.
bool FileUnderFolder(int fd) {
    return KeepingErrno([fd] {
        std::string path;
        return RealReadLink("/proc/self/fd/" + std::to_string(fd), path) && UnderFolder(path);
    });
}

// Whether the name `path`, relative to the folder open as `dirfd`, is under the folder; the
// name's last part is not followed.
bool NameUnderFolder(int dirfd, const char* path) {
    return KeepingErrno([dirfd, path] {
        std::string full = path;
        // A relative name is joined to the working directory or to the path of `dirfd`, and only
        // its parent is resolved. A final symbolic link is therefore judged by its own name, not
        // its target: for /tmp/f/link.sgf the result is realpath("/tmp/f") + "/link.sgf". For
        // "/x", slash is 0, so the parent is "/".
        if (full.empty()) return false;
        if (full.front() != '/') {
            std::string base;
            if (dirfd == AT_FDCWD) {
                char cwd[PATH_MAX];
                if (getcwd(cwd, sizeof cwd) == nullptr) return false;
                base = cwd;
            } else if (!RealReadLink("/proc/self/fd/" + std::to_string(dirfd), base)) {
                return false;
            }
            full = base + "/" + full;
        }
        const std::size_t slash = full.rfind('/');
        char parent[PATH_MAX];
        if (realpath(full.substr(0, slash == 0 ? 1 : slash).c_str(), parent) == nullptr) {
            return false;
        }
        return UnderFolder(std::string(parent) + "/" + full.substr(slash + 1));
    });
}

// A failed call's answer.
int Failed(int error) {
    errno = error;
    return -1;
}

bool Active() { return active.load(std::memory_order_acquire); }

// Whether `call` is made to fail for the open file `fd`.
bool CallFails(FailingCall call, int fd) {
    // Active() comes first, so an inactive process makes no /proc lookup.
    return Active() && faults.call == call && FileUnderFolder(fd);
}

bool ProcHidden(const char* path) {
    // Matches "/proc" and anything below it, but not a name such as "/procfs".
    return Active() && faults.noProc && std::strncmp(path, "/proc", 5) == 0 &&
           (path[5] == '\0' || path[5] == '/');
}

// Injects the faults of an open by name; false when the open is refused, with errno set.
bool MayOpen(int dirfd, const char* path, int flags) {
    if (!Active()) return true;
    if (ProcHidden(path)) {
        errno = ENOENT;
        return false;
    }
    // Only creating opens are touched. readOnlyFolder refuses only O_EXCL creations, so an
    // existing record can still be opened. nameVanishes unlinks the name before a non-exclusive
    // creating open, so that open makes a new file, and any other hard link keeps the old bytes.
    const bool exclusive = (flags & O_EXCL) != 0;
    const bool refused = faults.readOnlyFolder && exclusive;  // only a new file
    const bool vanishes = faults.nameVanishes && !exclusive;  // an existing file's name
    if ((flags & O_CREAT) == 0 || !(refused || vanishes)) return true;
    if (!NameUnderFolder(dirfd, path)) return true;
    if (refused) {
        errno = EROFS;
        return false;
    }
    // The unlink may fail if the name does not exist; errno is kept so the real open sets its own.
    KeepingErrno([dirfd, path] { return unlinkat(dirfd, path, 0) == 0; });
    return true;
}

// Whether the name or the open file lists the shared attribute.
bool NameListsShared(const char* path) {
    return Active() && faults.sharedAttribute && NameUnderFolder(AT_FDCWD, path);
}

bool FileListsShared(int fd) { return Active() && faults.sharedAttribute && FileUnderFolder(fd); }

constexpr char SharedValue[] = "\0\0\0\1 shared access list";
// sizeof counts the terminating null, which is not part of the value, so the size is one less.
constexpr std::size_t SharedValueSize = sizeof SharedValue - 1;

// The list of names the C library gave, with the shared attribute's name added.
ssize_t ListWithShared(ssize_t listed, char* names, size_t size) {
    // ENOTSUP is treated as an empty list, so the attribute shows even on a file system without
    // attributes; other errors pass through unchanged. As with the real call, a size of 0 asks for
    // the needed size. The name's null terminator separates it from the next name, so with 10
    // bytes already listed and a 12-character name, the total is 23.
    if (listed < 0 && errno != ENOTSUP) return listed;
    const std::size_t has = listed < 0 ? 0 : static_cast<std::size_t>(listed);
    const std::size_t total = has + sizeof SharedAttributeName;
    if (size == 0) return static_cast<ssize_t>(total);
    if (size < total) return Failed(ERANGE);
    std::memcpy(names + has, SharedAttributeName, sizeof SharedAttributeName);
    return static_cast<ssize_t>(total);
}

ssize_t SharedValueInto(void* value, size_t size) {
    if (size == 0) return SharedValueSize;
    if (size < SharedValueSize) return Failed(ERANGE);
    std::memcpy(value, SharedValue, SharedValueSize);
    return SharedValueSize;
}

bool IsShared(const char* name) { return std::strcmp(name, SharedAttributeName) == 0; }

mode_t ModeOf(int flags, va_list args) {
    // The mode argument is present only when creating. O_TMPFILE includes the O_DIRECTORY bits, so
    // its whole mask is compared.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

using SyncCall = int (*)(int);
using ListByName = ssize_t (*)(const char*, char*, size_t);
using GetByName = ssize_t (*)(const char*, const char*, void*, size_t);

int Sync(SyncCall next, int fd) {
    return CallFails(FailingCall::Sync, fd) ? Failed(EDQUOT) : next(fd);
}

ssize_t ListNames(ListByName next, const char* path, char* names, size_t size) {
    const ssize_t listed = next(path, names, size);
    return NameListsShared(path) ? ListWithShared(listed, names, size) : listed;
}

ssize_t GetValue(GetByName next, const char* path, const char* name, void* value, size_t size) {
    return IsShared(name) && NameListsShared(path) ? SharedValueInto(value, size)
                                                   : next(path, name, value, size);
}

}  // namespace

FaultsIn::FaultsIn(const std::string& folder, const Faults& injected) {
    if (realpath(folder.c_str(), faultyFolder) == nullptr) std::abort();
    faults = injected;
    active.store(true, std::memory_order_release);
}

FaultsIn::~FaultsIn() { active.store(false, std::memory_order_release); }

extern "C" int fsync(int fd) {
    static const auto next = Next<SyncCall>("fsync");
    return Sync(next, fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = Next<SyncCall>("fdatasync");
    return Sync(next, fd);
}

extern "C" int close(int fd) {
    static const auto next = Next<int (*)(int)>("close");
    // The decision is made before the real close, because the descriptor no longer resolves in
    // /proc/self/fd afterwards. The descriptor is really closed even when failure is reported, and
    // a real failure passes through.
    const bool fails = CallFails(FailingCall::Close, fd);
    const int result = next(fd);
    return fails && result == 0 ? Failed(EDQUOT) : result;
}

extern "C" int open(const char* path, int flags, ...) {
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    // The mode is always forwarded, and open ignores it unless it creates a file.
    return MayOpen(AT_FDCWD, path, flags) ? next(path, flags, mode) : -1;
}

extern "C" int openat(int dirfd, const char* path, int flags, ...) {
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return MayOpen(dirfd, path, flags) ? next(dirfd, path, flags, mode) : -1;
}

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
    static const auto next = Next<ReadLinkCall>("readlink");
    // RealReadLink bypasses this wrapper, so the fault checks still resolve /proc while the code
    // under test sees /proc as absent.
    return ProcHidden(path) ? Failed(ENOENT) : next(path, buffer, size);
}

extern "C" ssize_t readlinkat(int dirfd, const char* path, char* buffer, size_t size) noexcept {
    static const auto next = Next<ssize_t (*)(int, const char*, char*, size_t)>("readlinkat");
    return ProcHidden(path) ? Failed(ENOENT) : next(dirfd, path, buffer, size);
}

extern "C" ssize_t listxattr(const char* path, char* names, size_t size) noexcept {
    static const auto next = Next<ListByName>("listxattr");
    return ListNames(next, path, names, size);
}

extern "C" ssize_t llistxattr(const char* path, char* names, size_t size) noexcept {
    static const auto next = Next<ListByName>("llistxattr");
    return ListNames(next, path, names, size);
}

extern "C" ssize_t flistxattr(int fd, char* names, size_t size) noexcept {
    static const auto next = Next<ssize_t (*)(int, char*, size_t)>("flistxattr");
    // The real list is fetched first so that the extra name can be appended after it.
    const ssize_t listed = next(fd, names, size);
    return FileListsShared(fd) ? ListWithShared(listed, names, size) : listed;
}

extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size) noexcept {
    static const auto next = Next<GetByName>("getxattr");
    return GetValue(next, path, name, value, size);
}

extern "C" ssize_t lgetxattr(const char* path, const char* name, void* value,
                             size_t size) noexcept {
    static const auto next = Next<GetByName>("lgetxattr");
    return GetValue(next, path, name, value, size);
}

extern "C" ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept {
    static const auto next = Next<ssize_t (*)(int, const char*, void*, size_t)>("fgetxattr");
    // The extra attribute is answered only by its exact name; every other name goes to the C
    // library.
    return IsShared(name) && FileListsShared(fd) ? SharedValueInto(value, size)
                                                 : next(fd, name, value, size);
}
