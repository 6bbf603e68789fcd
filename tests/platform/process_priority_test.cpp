// Idle priority for the whole process: lowered only where the way back is open, so the process
// is back where it was once the priority is restored, whoever runs it.
#include "platform/process_priority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Bavolta::Platform::IdlePriority;
using Bavolta::Platform::SystemThreadPriorities;
using Bavolta::Platform::ThreadPriorities;

// A process whose threads all share one nice value, and a system that allows raising it back or
// not. Every value asked about and every value set is recorded.
class FakePriorities final : public ThreadPriorities {
  public:
    FakePriorities(int nice, bool mayRaise) : nice(nice), mayRaise(mayRaise) {}
    int CurrentNice() const override { return nice; }
    void SetEveryThread(int value) override {
        sets.push_back(value);
        nice = value;
    }
    bool CanRaiseBackTo(int value) const override {
        asked.push_back(value);
        return mayRaise;
    }

    int nice;
    bool mayRaise;
    std::vector<int> sets;
    mutable std::vector<int> asked;
};

TEST(IdlePriority, LowersAndComesBackToTheEarlierValueWhereTheSystemAllows) {
    FakePriorities system(5, true);
    IdlePriority idle(system);
    EXPECT_TRUE(idle.Lower());
    EXPECT_EQ(system.asked, std::vector<int>{5});
    EXPECT_EQ(system.nice, 19);
    // A second lowering must not take the idle value for the one to come back to.
    EXPECT_TRUE(idle.Lower());
    idle.Restore();
    EXPECT_EQ(system.nice, 5);
    EXPECT_EQ(system.sets, (std::vector<int>{19, 5}));
    idle.Restore();
    EXPECT_EQ(system.sets.size(), 2u);
}

TEST(IdlePriority, LeavesThePriorityAloneWhereTheWayBackWouldBeRefused) {
    FakePriorities system(0, false);
    IdlePriority idle(system);
    EXPECT_FALSE(idle.Lower());
    idle.Restore();
    EXPECT_TRUE(system.sets.empty());
    EXPECT_EQ(system.nice, 0);
}

int NiceOfThisThread() {
    errno = 0;
    return getpriority(PRIO_PROCESS, 0);
}

// On Linux a nice value belongs to a thread, named by its thread id.
int NiceOfThread(pid_t tid) {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

// A second thread of this process that waits, doing nothing, until it goes out of scope: it
// exists from construction on, so a change to every thread must reach it.
class WaitingThread {
  public:
    WaitingThread() {
        std::promise<pid_t> started;
        std::future<pid_t> startedTid = started.get_future();
        thread =
            std::thread([started = std::move(started), released = release.get_future()]() mutable {
                started.set_value(gettid());
                released.wait();
            });
        id = startedTid.get();
    }
    ~WaitingThread() {
        release.set_value();
        thread.join();
    }
    pid_t Tid() const { return id; }

  private:
    std::promise<void> release;
    std::thread thread;
    pid_t id = 0;
};

TEST(IdlePriority, RealSystemComesBackToWhereItWas) {
    const int before = NiceOfThisThread();
    IdlePriority idle(SystemThreadPriorities());
    const bool lowered = idle.Lower();
    EXPECT_EQ(NiceOfThisThread(), lowered ? 19 : before);
    idle.Restore();
    EXPECT_EQ(NiceOfThisThread(), before);
}

// Lowering and restoring reach the other threads too, not only the one that asks.
TEST(IdlePriority, RealSystemChangesEveryThreadOfTheProcess) {
    const int before = NiceOfThisThread();
    if (before == 19) GTEST_SKIP() << "already at nice 19: no lowering could be seen";
    const WaitingThread other;
    ASSERT_EQ(NiceOfThread(other.Tid()), before);
    IdlePriority idle(SystemThreadPriorities());
    if (!idle.Lower()) {
        EXPECT_EQ(NiceOfThisThread(), before);
        EXPECT_EQ(NiceOfThread(other.Tid()), before);
        GTEST_SKIP() << "the way back from nice 19 to " << before
                     << " is not open here (neither CAP_SYS_NICE nor RLIMIT_NICE allows it), so "
                        "nothing was lowered; only checked that no thread changed";
    }
    EXPECT_EQ(NiceOfThisThread(), 19);
    EXPECT_EQ(NiceOfThread(other.Tid()), 19);
    idle.Restore();
    EXPECT_EQ(NiceOfThisThread(), before);
    EXPECT_EQ(NiceOfThread(other.Tid()), before);
}

// Run as root, the test can also be an ordinary user: a child process drops to "nobody" with the
// RLIMIT_NICE given and reports through its exit code: 0 as expected, 77 when it cannot drop or
// cannot have that limit (raising it past the hard limit needs CAP_SYS_RESOURCE).
int AsNobody(rlim_t niceLimit, bool expectLowered) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{niceLimit, niceLimit};
        if (setrlimit(RLIMIT_NICE, &limit) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
            std::_Exit(77);
        }
        const int before = NiceOfThisThread();
        if (before != 0) std::_Exit(2);
        IdlePriority idle(SystemThreadPriorities());
        if (idle.Lower() != expectLowered) std::_Exit(3);
        if (NiceOfThisThread() != (expectLowered ? 19 : 0)) std::_Exit(4);
        idle.Restore();
        std::_Exit(NiceOfThisThread() == before ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(IdlePriority, OrdinaryUserLowersOnlyWhenRlimitNiceAllowsTheWayBack) {
    if (geteuid() != 0 || NiceOfThisThread() != 0) GTEST_SKIP() << "needs root at nice 0";
    const struct {
        const char* name;
        rlim_t limit;
        bool lowered;
    } cases[] = {
        {"RLIMIT_NICE 0", 0, false},
        {"RLIMIT_NICE 19: nice 1 at best", 19, false},
        {"RLIMIT_NICE 20: nice 0", 20, true},
    };
    int ran = 0;
    for (const auto& c : cases) {
        const int result = AsNobody(c.limit, c.lowered);
        if (result == 77) {
            std::fprintf(stderr, "not run here: %s\n", c.name);
            continue;
        }
        EXPECT_EQ(result, 0) << c.name;
        ++ran;
    }
    if (ran == 0) GTEST_SKIP() << "cannot become nobody here";
}

}  // namespace
