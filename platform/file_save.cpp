#include "platform/file_save.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/extended_attributes.h"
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

// Follows the chain of links that `path` starts to the name that holds no link: an existing
// file, or a name that does not exist yet, which is where a new file goes. Works without /proc,
// which a chroot or a small container may lack.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) return true;
        std::string next;
        if (!ReadLink(path, next)) return false;
        const std::size_t slash = path.rfind('/');
        if (next.front() != '/' && slash != std::string::npos) next.insert(0, path, 0, slash + 1);
        path = std::move(next);
    }
    return false;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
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
// file is mounted over the name, as a sandbox may mount one. EROFS: the folder is on a read-only
// mount while the file is mounted writable over its name, as a sandbox may make a home.
bool IsRefusal(int error) {
    return error == EACCES || error == EPERM || error == ENAMETOOLONG || error == EBUSY ||
           error == EROFS;
}

// What an existing file is beside its bytes, which a new file must carry to stand in for it.
struct Record {
    struct stat status;
    ExtendedAttributes attributes;
};

// Gives the new file the old one's group, extended attributes and mode; false when what it then
// has differs from the old file in owner, group, mode or attributes.
bool TakeOver(int fd, const Record& old) {
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    if (now.st_gid != old.status.st_gid &&
        fchown(fd, static_cast<uid_t>(-1), old.status.st_gid) != 0) {
        return false;  // not a member of the record's group
    }
    GiveExtendedAttributes(fd, old.attributes);
    // The mode after them, since an access list set among them changes the mode's group bits;
    // then all is read back, as setting the mode changes an access list's mask in turn.
    ExtendedAttributes attributes;
    if (fchmod(fd, old.status.st_mode & PermissionBits) != 0 || fstat(fd, &now) != 0 ||
        !ReadExtendedAttributes(fd, attributes)) {
        return false;
    }
    return now.st_uid == old.status.st_uid && now.st_gid == old.status.st_gid &&
           (now.st_mode & PermissionBits) == (old.status.st_mode & PermissionBits) &&
           attributes == old.attributes;
}

// Writes the bytes into a new file in `folder`, syncs and closes it, then renames it to `name`.
// `old` describes the file the name has now, or is null when there is none.
Outcome WriteBesideAndRename(int folder, const std::string& name, const void* data,
                             std::size_t size, const Record* old) {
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
    // After the writes, which would clear a set-user-ID or set-group-ID bit and file
    // capabilities.
    if (old != nullptr && !TakeOver(file.Get(), *old)) return discard(Outcome::CannotKeep);
    if (fsync(file.Get()) != 0 || !file.Close()) return discard(Outcome::Failed);
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        return discard(IsRefusal(errno) ? Outcome::CannotKeep : Outcome::Failed);
    }
    return Outcome::Saved;
}

// Whether `made` is the file that an open with O_CREAT and mode 0 made: empty, the saver's own,
// with no permission bits and one name.
bool MadeByOpen(const struct stat& made) {
    return S_ISREG(made.st_mode) && made.st_size == 0 && made.st_uid == geteuid() &&
           (made.st_mode & PermissionBits) == 0 && made.st_nlink == 1;
}

// Writes the bytes over the file itself, which keeps all that it is, and syncs and closes it.
bool WriteInPlace(int folder, const std::string& name, const void* data, std::size_t size,
                  const struct stat& old) {
    // O_CREAT, without O_EXCL, makes the kernel refuse what it refuses any program that writes
    // a file by name: another user's file planted in a sticky folder that others may write
    // (fs.protected_regular). It creates a file only where the record's name vanished
    // meanwhile; mode 0 tells that file, which is removed again. Non-blocking, so that a pipe
    // put in the file's place meanwhile cannot hold the window; it is then refused below.
    Descriptor file(openat(folder, name.c_str(),
                           O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0));
    struct stat now;
    if (file.Get() < 0 || fstat(file.Get(), &now) != 0) return false;
    if (!SameFile(now, old)) {
        struct stat named;
        if (MadeByOpen(now) && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(named, now)) {
            unlinkat(folder, name.c_str(), 0);
        }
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
    // The kernel opens what the name leads to, with the protections it gives links in shared
    // folders; the same walk made here then finds that file's folder and name.
    Descriptor existing(open(path, O_PATH | O_CLOEXEC));
    if (existing.Get() < 0 && errno != ENOENT) return false;
    std::string resolved = path;
    Place place;
    if (!FollowLinks(resolved) || !SplitPath(resolved, place)) return false;
    Descriptor folder(open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) return false;
    struct stat named;
    const bool nameExists =
        fstatat(folder.Get(), place.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;

    if (existing.Get() < 0) {
        if (nameExists) return false;  // a file appeared meanwhile
        return WriteBesideAndRename(folder.Get(), place.name, data, size, nullptr) ==
               Outcome::Saved;
    }
    Record old;
    if (fstat(existing.Get(), &old.status) != 0 || !S_ISREG(old.status.st_mode)) return false;
    // The walk found another file: the names changed meanwhile.
    if (!nameExists || !SameFile(named, old.status)) return false;
    if (faccessat(folder.Get(), place.name.c_str(), W_OK, AT_EACCESS) != 0) return false;

    // The rename keeps the names only of a file with one name, and the owner only of the
    // saver's own file.
    if (old.status.st_nlink == 1 && old.status.st_uid == geteuid() &&
        ReadExtendedAttributes(resolved, old.attributes)) {
        const Outcome outcome = WriteBesideAndRename(folder.Get(), place.name, data, size, &old);
        if (outcome != Outcome::CannotKeep) return outcome == Outcome::Saved;
    }
    return WriteInPlace(folder.Get(), place.name, data, size, old.status);
}

}  // namespace Bavolta::Platform
