#include "app/log_drain.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "app/log_text.h"

namespace {

// A writer that keeps the GUI thread's event loop from coming round this long is taken to be
// that thread itself (see LogQueue).
constexpr std::chrono::milliseconds StallTime(200);

}  // namespace

LogDrain::LogDrain(QPlainTextEdit* memo, QObject* parent)
    : QObject(parent), memo(memo), queue(BacklogChars, StallTime) {
    // Passes wait behind timers and input: posted calls would run before them, again and again,
    // for as long as the flood lasts.
    nextPass.setSingleShot(true);
    nextPass.setInterval(0);
    connect(&nextPass, &QTimer::timeout, this, &LogDrain::Pass);
    slice.reserve(SliceChars);
}

void LogDrain::Hand(QString text) {
    // One wake-up while text waits: the passes that it starts go on until nothing is left.
    if (queue.Push(std::move(text)))
        QMetaObject::invokeMethod(&nextPass, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void LogDrain::ClearMemo() {
    memo->clear();
    showsEmptyLine = false;
}

void LogDrain::Close() { queue.Close(); }

void LogDrain::Pass() {
    QElapsedTimer clock;
    clock.start();
    QScrollBar* bar = memo->verticalScrollBar();
    const bool followEnd = memo->isVisible() && bar->value() >= bar->maximum();
    QTextCursor cursor(memo->document());
    // The passes go on until one finds nothing left to take. Stopping any earlier could strand
    // text: its wake-up may have been spent on a pass that was still busy with older text.
    bool more = true;
    do {
        if (taken.empty()) {
            taken = queue.TakeAll();
            takenShown = 0;
            more = !taken.empty();
        }
        if (more) AppendSlice(cursor);
    } while (more && clock.nsecsElapsed() < budget.count());
    if (followEnd) bar->setValue(bar->maximum());
    if (more) nextPass.start();
}

void LogDrain::AppendSlice(QTextCursor& cursor) {
    // Gather up to one slice of text from the pieces taken, in order.
    slice.resize(0);
    qsizetype consumed = 0;
    while (!taken.empty() && slice.size() < SliceChars) {
        const QString& piece = taken.front();
        const qsizetype count = std::min(piece.size() - takenShown, SliceChars - slice.size());
        slice.append(QStringView(piece).sliced(takenShown, count));
        consumed += count;
        takenShown += count;
        if (takenShown == piece.size()) {
            taken.pop_front();
            takenShown = 0;
        }
    }
    // The first chunk shown after a clear, or ever, is the first line rather than a new one.
    qsizetype from = 0;
    if (slice.startsWith(LogChunkStart) && memo->document()->isEmpty() && !showsEmptyLine) from = 1;
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertText(from == 0 ? slice : slice.sliced(from));
    cursor.endEditBlock();
    showsEmptyLine = memo->document()->isEmpty();
    queue.Shown(consumed);
}
