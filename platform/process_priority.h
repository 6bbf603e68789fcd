#pragma once

namespace Bavolta::Platform {

// The system's side of a process-wide priority change, apart so that tests can stand in for it.
// Nice values run from -20 (highest priority) to 19 (idle); on Linux each thread has its own.
class ThreadPriorities {
  public:
    // The calling thread's nice value.
    virtual int CurrentNice() const = 0;
    // Gives every thread of this process the nice value; a refusal by the system is ignored.
    virtual void SetEveryThread(int nice) = 0;
    // Whether the system would let this process bring its threads from nice 19 back up to `nice`:
    // raising a priority needs CAP_SYS_NICE or an RLIMIT_NICE that reaches that far.
    virtual bool CanRaiseBackTo(int nice) const = 0;

  protected:
    ~ThreadPriorities() = default;
};

// The real system calls.
ThreadPriorities& SystemThreadPriorities();

// Idle priority for a whole process and the way back. Lower only goes down when Restore can come
// back up, so the process never stays at idle priority after Restore, whoever runs it.
class IdlePriority {
  public:
    explicit constexpr IdlePriority(ThreadPriorities& priorities) : system(&priorities) {}

    // Every thread to nice 19, remembering the calling thread's value; where the way back would
    // be refused, nothing changes. True when the threads were lowered.
    bool Lower();
    // Every thread back to the value Lower remembered; nothing when Lower changed nothing.
    void Restore();

  private:
    ThreadPriorities* system;
    int earlierNice = 0;
    bool lowered = false;
};

// The process's own IdlePriority over the real system calls (one per library that links this
// layer): LowerProcessToIdlePriority lowers, RestoreProcessPriority goes back.
void LowerProcessToIdlePriority();
void RestoreProcessPriority();

}  // namespace Bavolta::Platform
