#pragma once

#include <string>

// Fails a call for the files in one folder, as storage that reports a failed write only when the
// data is synced or the file closed does: a network home over its quota, a write-back I/O error.
// The calls are this process's own fsync, fdatasync and close, defined in the test program in
// front of the C library's; every other file goes on as usual.
enum class FailingCall {
    None,
    Sync,   // fsync and fdatasync fail with EDQUOT and sync nothing
    Close,  // close releases the descriptor, then reports EDQUOT
};

// Makes `call` fail for files under `folder` for the lifetime of the guard; None does nothing.
class FailCallsIn {
  public:
    FailCallsIn(const std::string& folder, FailingCall call);
    ~FailCallsIn();
    FailCallsIn(const FailCallsIn&) = delete;
    FailCallsIn& operator=(const FailCallsIn&) = delete;
};
