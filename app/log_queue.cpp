/*
 * Hands pieces of text from the reader thread to the GUI thread under one mutex and one condition
 * variable. Push waits until the backlog falls below capacity, the queue is closed, or the
 * consumer shows progress. A wait that times out with no progress sets `consumerStalled`, and no
 * push waits again until TakeAll or Shown clears it. Both of those bump `progress` and notify
 * after releasing the lock.
 */
#include "app/log_queue.h"

#include <utility>

LogQueue::LogQueue(qsizetype capacity, std::chrono::milliseconds stallTime)
    : capacity(capacity), stallTime(stallTime) {}

bool LogQueue::Push(QString text) {
    std::unique_lock lock(mutex);
    // Progress alone does not mean there is room, so the loop checks the capacity again after
    // every wake-up.
    while (backlog >= capacity && !closed && !consumerStalled) {
        // Taking a fresh snapshot on each round starts a new stall period after every take or
        // report.
        const std::uint64_t seen = progress;
        const bool moved = roomOrProgress.wait_for(
            lock, stallTime, [&] { return backlog < capacity || closed || progress != seen; });
        // With a 200 ms stall time, 200 ms without any take or report ends the waiting here, and
        // the text is pushed over capacity.
        if (!moved) {
            consumerStalled = true;
            ++stalls;
        }
    }
    const bool wasEmpty = queued.empty();
    backlog += text.size();
    queued.push_back(std::move(text));
    // The consumer empties `queued` with each take, so an empty deque means no wake-up is pending
    // for the text already there.
    return wasEmpty;
}

std::deque<QString> LogQueue::TakeAll() {
    std::deque<QString> taken;
    {
        std::lock_guard lock(mutex);
        // Swapping exchanges the deques' internals, so the lock is held for a few pointer moves
        // only.
        taken.swap(queued);
        ++progress;
        consumerStalled = false;
    }
    // Notifying after the lock is released lets a woken pusher take the mutex at once.
    roomOrProgress.notify_all();
    return taken;
}

void LogQueue::Shown(qsizetype count) {
    {
        std::lock_guard lock(mutex);
        backlog -= count;
        ++progress;
        consumerStalled = false;
    }
    roomOrProgress.notify_all();
}

void LogQueue::Close() {
    {
        std::lock_guard lock(mutex);
        closed = true;
    }
    roomOrProgress.notify_all();
}

qsizetype LogQueue::Backlog() {
    std::lock_guard lock(mutex);
    return backlog;
}

std::uint64_t LogQueue::Stalls() {
    std::lock_guard lock(mutex);
    return stalls;
}
