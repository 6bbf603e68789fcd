#pragma once

#include <string>

// Faults of the storage under one folder and of the machine, which the tests cannot make: a
// network home over its quota, a write-back I/O error, a file system that lists an attribute on
// every file, a read-only folder, a machine without /proc. They come from this process's own
// definitions of the C library's calls, which the test program puts in front of the library's;
// every other file goes on as usual.
enum class FailingCall {
    None,
    Sync,   // fsync and fdatasync fail with EDQUOT and sync nothing
    Close,  // close releases the descriptor, then reports EDQUOT
};

struct Faults {
    FailingCall call = FailingCall::None;
    // Every file under the folder lists SharedAttributeName with one value, as the files of an
    // NFSv4 mount whose server keeps access lists do; it cannot be set or removed.
    bool sharedAttribute = false;
    // A new file cannot be created in the folder (O_CREAT with O_EXCL): EROFS, as on a
    // read-only mount. Existing files open as before.
    bool readOnlyFolder = false;
    // A name under the folder vanishes just before an open that may create a file by it without
    // O_EXCL, as when another program removes the file meanwhile.
    bool nameVanishes = false;
    // Nothing under /proc can be opened or read as a link, as in a chroot without it.
    bool noProc = false;
};

inline constexpr char SharedAttributeName[] = "system.nfs4_acl";

// Injects `faults` for files under `folder` for the lifetime of the guard.
class FaultsIn {
  public:
    FaultsIn(const std::string& folder, const Faults& faults);
    ~FaultsIn();
    FaultsIn(const FaultsIn&) = delete;
    FaultsIn& operator=(const FaultsIn&) = delete;
};
