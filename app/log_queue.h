#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

// Log text on its way from a pipe's reader thread to the GUI thread. The reader pushes pieces;
// the GUI thread takes all of them at once and reports what it has shown. Nothing is copied or
// allocated while the lock is held beyond a few pointers, so neither side waits long for the
// other.
//
// The backlog (pushed and not yet shown) has a soft bound. A push waits while the backlog is at
// capacity, so that a writer on another thread is held back by the pipe rather than filling
// memory. The GUI thread itself may be the writer, though: engines write from it, in their Think,
// and then nothing is taken while it writes. So a push that has seen no progress for the stall
// time stops waiting, and no push waits again until the GUI thread takes or shows something; a
// full backlog never leaves the writer and the reader waiting on each other. That is, a flood
// written from the GUI thread lifts the bound after the stall time, and the backlog grows for as
// long as the flood goes on. Nor does the bound limit memory for good: the memo keeps everything
// shown until the user clears it.
class LogQueue {
  public:
    LogQueue(qsizetype capacity, std::chrono::milliseconds stallTime);

    // Reader thread: appends `text`, after waiting as described above. True when nothing was
    // queued before: the GUI thread has to be woken for this text.
    bool Push(QString text);
    // GUI thread: everything queued, in order; it stays in the backlog until Shown.
    std::deque<QString> TakeAll();
    // GUI thread: `count` characters taken earlier are now shown.
    void Shown(qsizetype count);
    // From now on no push waits (the window is going away).
    void Close();
    // Any thread: characters pushed and not yet shown.
    qsizetype Backlog();
    // Any thread: how many times a push has stopped waiting because the consumer made no progress
    // for the stall time. With no stall time a push that waits stalls at once, so this counts the
    // pushes that waited.
    std::uint64_t Stalls();

  private:
    const qsizetype capacity;
    const std::chrono::milliseconds stallTime;
    std::mutex mutex;
    std::condition_variable roomOrProgress;
    std::deque<QString> queued;
    qsizetype backlog = 0;
    std::uint64_t progress = 0;    // counts takes and reports of shown text
    bool consumerStalled = false;  // no push waits until the next take or report
    std::uint64_t stalls = 0;
    bool closed = false;
};
