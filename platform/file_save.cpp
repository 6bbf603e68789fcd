#include "platform/file_save.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/log_handle.h"

namespace Bavolta::Platform {

namespace {

constexpr int MaxLinkHops = 40;  // as the kernel allows
constexpr mode_t PermissionBits = 07777;
constexpr char TemporaryMark = '.';
constexpr std::size_t TemporarySuffixLength = 6;

// Owns a descriptor and closes it on every way out; Close() is the close whose result counts.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    // Some file systems (network storage, a write-back error) report a failed write only here.
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

  private:
    int fd;
};

// A file's place: the folder's path and the name in it.
struct Place {
    std::string folder;
    std::string name;
};

bool SplitPath(const std::string& path, Place& place) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        place = {".", path};
    } else {
        place = {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
    }
    return !place.name.empty() && place.name != "." && place.name != "..";
}

// What the link `path` holds.
bool ReadLink(const std::string& path, std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return false;
    target.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

// The path a descriptor was opened at, with every link resolved.
bool PathOf(int fd, std::string& path) {
    return ReadLink("/proc/self/fd/" + std::to_string(fd), path);
}

// Follows a chain of links that ends at a name that does not exist yet, which is where the new
// file goes.
bool FollowDanglingLinks(std::string& path) {
    for (int hops = 0; hops < MaxLinkHops; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
        std::string next;
        // A name that is no link appeared meanwhile.
        if (!S_ISLNK(status.st_mode) || !ReadLink(path, next)) return false;
        const std::size_t slash = path.rfind('/');
        if (next.front() != '/' && slash != std::string::npos) next.insert(0, path, 0, slash + 1);
        path = std::move(next);
    }
    return false;
}

bool HasExtendedAttributes(const std::string& path) {
    return llistxattr(path.c_str(), nullptr, 0) > 0;
}

// A name for the new file beside `name` that the file system takes: the name, cut to fit at a
// character boundary, then a mark and random letters.
std::string TemporaryName(const std::string& name) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> counter{0};
    std::size_t keep = std::min(name.size(), std::size_t{NAME_MAX} - 1 - TemporarySuffixLength);
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        --keep;  // never split a UTF-8 character
    }
    unsigned char random[TemporarySuffixLength];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // No random source: the process and a count keep names apart, and O_EXCL the rest.
        const unsigned long long fallback =
            (static_cast<unsigned long long>(getpid()) << 32) | counter++;
        for (std::size_t i = 0; i < sizeof random; ++i) {
            random[i] = static_cast<unsigned char>(fallback >> (8 * i));
        }
    }
    std::string temporary = name.substr(0, keep) + TemporaryMark;
    for (unsigned char byte : random) temporary += Letters[byte % (sizeof Letters - 1)];
    return temporary;
}

enum class Outcome {
    Saved,
    Failed,      // the old file is as it was
    CannotKeep,  // no new file beside it can stand in for it; nothing was changed
};

// The errors by which a folder refuses a new file or a rename, not a failing disk. EBUSY: the
// file is mounted over the name, as a sandbox may mount one.
bool IsRefusal(int error) {
    return error == EACCES || error == EPERM || error == ENAMETOOLONG || error == EBUSY;
}

// Gives the new file the old one's group and mode; false when what it then has differs from
// the old file in owner, group, mode or extended attributes.
bool TakeOver(int fd, const struct stat& old) {
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    if (now.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        return false;  // not a member of the record's group
    }
    if (fchmod(fd, old.st_mode & PermissionBits) != 0 || fstat(fd, &now) != 0) return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & PermissionBits) == (old.st_mode & PermissionBits) &&
           flistxattr(fd, nullptr, 0) <= 0;  // a folder's default access list, say
}

// Writes the bytes into a new file in `folder`, syncs and closes it, then renames it to `name`.
// `old` describes the file the name has now, or is null when there is none.
Outcome WriteBesideAndRename(int folder, const std::string& name, const void* data,
                             std::size_t size, const struct stat* old) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(name);
        // Only the owner may read it until it has the old file's mode; a new record gets the
        // mode the user's umask gives.
        fd = openat(folder, temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                    old != nullptr ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return IsRefusal(errno) ? Outcome::CannotKeep : Outcome::Failed;
    Descriptor file(fd);
    const auto discard = [&](Outcome outcome) {
        unlinkat(folder, temporary.c_str(), 0);
        return outcome;
    };
    if (!WriteAll(file.Get(), data, size)) return discard(Outcome::Failed);
    // After the writes, which would clear a set-user-ID or set-group-ID bit.
    if (old != nullptr && !TakeOver(file.Get(), *old)) return discard(Outcome::CannotKeep);
    if (fsync(file.Get()) != 0 || !file.Close()) return discard(Outcome::Failed);
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        return discard(IsRefusal(errno) ? Outcome::CannotKeep : Outcome::Failed);
    }
    return Outcome::Saved;
}

// Writes the bytes over the file itself, which keeps all that it is, and syncs and closes it.
bool WriteInPlace(int folder, const std::string& name, const void* data, std::size_t size,
                  const struct stat& old) {
    // Non-blocking, so that a pipe put in the file's place meanwhile cannot hold the window; it
    // is then refused below.
    Descriptor file(
        openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
    struct stat now;
    if (file.Get() < 0 || fstat(file.Get(), &now) != 0 || !S_ISREG(now.st_mode) ||
        now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
        return false;
    }
    // The old bytes are written over from the start and cut off after the new ones, rather than
    // cut first: the blocks the file has take the new bytes without asking the disk for room.
    return WriteAll(file.Get(), data, size) &&
           ftruncate(file.Get(), static_cast<off_t>(size)) == 0 && fsync(file.Get()) == 0 &&
           file.Close();
}

}  // namespace

bool SaveFile(const char* path, const void* data, std::size_t size) {
    // The kernel follows the links, with the protections it gives links in shared folders.
    std::string resolved;
    Descriptor existing(open(path, O_PATH | O_CLOEXEC));
    if (existing.Get() >= 0) {
        if (!PathOf(existing.Get(), resolved)) return false;
    } else {
        if (errno != ENOENT) return false;
        resolved = path;
        if (!FollowDanglingLinks(resolved)) return false;
    }
    Place place;
    if (!SplitPath(resolved, place)) return false;
    Descriptor folder(open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) return false;

    if (existing.Get() < 0) {
        return WriteBesideAndRename(folder.Get(), place.name, data, size, nullptr) ==
               Outcome::Saved;
    }
    struct stat old;
    if (fstat(existing.Get(), &old) != 0 || !S_ISREG(old.st_mode)) return false;
    if (faccessat(folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) != 0) return false;

    // The rename keeps the names only of a file with one name, and the owner only of the
    // saver's own file.
    if (old.st_nlink == 1 && old.st_uid == geteuid() && !HasExtendedAttributes(resolved)) {
        const Outcome outcome = WriteBesideAndRename(folder.Get(), place.name, data, size, &old);
        if (outcome != Outcome::CannotKeep) return outcome == Outcome::Saved;
    }
    return WriteInPlace(folder.Get(), place.name, data, size, old);
}

}  // namespace Bavolta::Platform
