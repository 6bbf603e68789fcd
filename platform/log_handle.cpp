#include "platform/log_handle.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace Bavolta::Platform {

namespace {

// Blocks SIGPIPE on this thread for the lifetime of the guard; a SIGPIPE that our own write
// raised is taken off the queue before the old mask returns, so it is never delivered.
class SigpipeGuard {
  public:
    SigpipeGuard() {
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        if (sigpending(&pending) == 0) alreadyPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    }
    ~SigpipeGuard() {
        // Runs after WriteAll restored errno; a SIGPIPE the process ignores leaves nothing to
        // take, and the failed sigtimedwait must not change the caller's errno.
        const int savedErrno = errno;
        if (raised && !alreadyPending) {
            const timespec zero{};
            while (sigtimedwait(&pipeOnly, nullptr, &zero) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        errno = savedErrno;
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

    void NoteRaised() { raised = true; }

  private:
    sigset_t pipeOnly;
    sigset_t previous;
    bool alreadyPending = false;
    bool raised = false;
};

}  // namespace

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* next = static_cast<const char*>(data);
    SigpipeGuard guard;
    const int savedErrno = errno;
    bool ok = true;
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) guard.NoteRaised();
            ok = false;
            break;
        }
        if (written == 0) {  // nothing taken and no error: give up rather than spin
            ok = false;
            break;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    errno = savedErrno;
    return ok;
}

}  // namespace Bavolta::Platform
